#include "platform/engine/ui/CloseOnBack.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Button.h"

void CloseOnBack::Reflect(FieldVisitor& fields) { fields.Field("closeButton", _closeButton); }

void CloseOnBack::SetCloseButton(Button* button) { _closeButton = button; }

void CloseOnBack::OnEnable() { _openedFrame = GetWorld().GetTime().FrameCount(); }

bool CloseOnBack::CanClose() const {
    const Button* button = _closeButton.Get();
    if (button == nullptr || !button->IsActiveAndEnabled() || !button->IsInteractable()) {
        return false;
    }
    Vector3 scale = button->GetTransform().LossyScale();
    return scale.x != 0.0f && scale.y != 0.0f;
}

void CloseOnBack::Update() {
    int frame = GetWorld().GetTime().FrameCount();
    // A popup that opened this frame (perhaps by this very press) waits for the next one.
    if (_input == nullptr || !_input->GetKeyDown(KeyCode::Escape) || _handledFrame == frame || _openedFrame == frame) {
        return;
    }
    // The open popups, in scene order; the last opened is on top, and of those opened in the
    // same frame the one drawn last.
    CloseOnBack* top = nullptr;
    for (CloseOnBack* open : GetWorld().FindObjectsOfType<CloseOnBack>()) {
        open->_handledFrame = frame;
        if (open->IsActiveAndEnabled() && (top == nullptr || open->_openedFrame >= top->_openedFrame)) {
            top = open;
        }
    }
    if (top != nullptr && top->CanClose()) {
        top->_closeButton.Get()->Click();
    }
}

/*
 * Derives one selection state from the interactable, pressed and hovered flags and tints the
 * target graphic to match. The methods here that change a flag call ApplyTint afterwards, because
 * State only computes and repaints nothing. A click reaches the listeners of _onClick first, then
 * the operations bound in scene data, which are looked up by name.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/core/Log.h"

#include "platform/engine/core/SceneObject.h"

namespace {

std::string NoSuchOperation(const Component& target, const std::string& operation) {
    return std::string(target.TypeName()) + " has no operation '" + operation + "'";
}

}  // namespace

void Button::Reflect(FieldVisitor& fields) {
    fields.Field("interactable", _interactable);
    fields.Field("onClick", _onClickCalls, FieldFlags::CanBeEmpty);
    fields.Field("targetGraphic", _targetGraphic, FieldFlags::CanBeNull);
    fields.Field("normalColor", _normalColor);
    fields.Field("highlightedColor", _highlightedColor);
    fields.Field("pressedColor", _pressedColor);
    fields.Field("disabledColor", _disabledColor);
}

void Button::Awake() {
    // A graphic on the same object serves when none is bound; if there is none either, ApplyTint
    // does nothing.
    if (!_targetGraphic) {
        _targetGraphic = GetComponent<Graphic>();
    }
    ApplyTint();
}

// Both flags are cleared so the button does not come back pressed or highlighted when it is
// enabled again.
void Button::OnDisable() {
    _pressed = false;
    _hovered = false;
    ApplyTint();
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) {
        // Only the press is dropped: the pointer may still be over the button, so the highlight
        // returns once it is interactable again.
        _pressed = false;
    }
    ApplyTint();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* previous = _targetGraphic.Get()) {
        // Resets the outgoing graphic, which would otherwise keep the tint of the last state.
        previous->SetTint(Color::White());
    }
    _targetGraphic = graphic;
    ApplyTint();
}

SelectionState Button::State() const {
    // The order of the tests is the priority: disabled hides pressed, and pressed hides hovered.
    if (!_interactable) {
        return SelectionState::Disabled;
    }
    if (_pressed) {
        return SelectionState::Pressed;
    }
    return _hovered ? SelectionState::Highlighted : SelectionState::Normal;
}

Color Button::StateColor(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted: return _highlightedColor;
        case SelectionState::Pressed: return _pressedColor;
        case SelectionState::Disabled: return _disabledColor;
        case SelectionState::Normal: break;
    }
    return _normalColor;
}

void Button::ApplyTint() {
    if (Graphic* graphic = _targetGraphic.Get()) {
        graphic->SetTint(StateColor(State()));
    }
}

void Button::OnPointerDown(const PointerEventData& data) {
    (void)data;
    if (_interactable && IsActiveAndEnabled()) {
        _pressed = true;
        ApplyTint();
    }
}

void Button::OnPointerUp(const PointerEventData& data) {
    (void)data;
    // Unlike OnPointerDown this has no condition, so a press is cleared even if the button has
    // become inactive meanwhile.
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData& data) {
    (void)data;
    Click();
}

void Button::Click() {
    if (_interactable && IsActiveAndEnabled()) {
        _onClick.Invoke();
        CallBoundOperations();
    }
}

void Button::CallBoundOperations() {
    // A call may destroy this button; the list is copied so walking it stays safe.
    std::vector<ButtonCall> calls = _onClickCalls;
    for (const ButtonCall& call : calls) {
        Component* target = call.target.Get();
        if (target == nullptr) {
            Log::Error("Button on '" + GetSceneObject().Name() + "': the component of a click binding is gone");
            // One broken binding is logged and skipped; the remaining ones still run.
            continue;
        }
        if (!target->InvokeOperation(call.operation, call.argument.Get())) {
            Log::Error("Button on '" + GetSceneObject().Name() + "': " + NoSuchOperation(*target, call.operation));
        }
    }
}

// Finds unknown operation names without calling anything. A null target is passed over here and is
// logged only when a click reaches it. The index in the message counts from 0, so the second
// binding is reported as onClick[1].
void Button::CheckBindings(std::vector<std::string>& problems) const {
    for (std::size_t i = 0; i < _onClickCalls.size(); ++i) {
        const ButtonCall& call = _onClickCalls[i];
        const Component* target = call.target.Get();
        if (target != nullptr && !target->HasOperation(call.operation)) {
            problems.push_back("onClick[" + std::to_string(i) + "]: " + NoSuchOperation(*target, call.operation));
        }
    }
}

void Button::OnPointerEnter(const PointerEventData& data) {
    (void)data;
    _hovered = true;
    ApplyTint();
}

void Button::OnPointerExit(const PointerEventData& data) {
    (void)data;
    _hovered = false;
    ApplyTint();
}

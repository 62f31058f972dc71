/*
 * Hands a tool button's click, together with the panel id given to Init, to the callback given
 * with it. Until Init has run the callback is empty and a click does nothing.
 */
#include "debug/BtnCheatTool.h"

#include "platform/engine/core/SceneObject.h"

void BtnCheatTool::Reflect(FieldVisitor& fields) { fields.Field("_text", _text, FieldFlags::Private); }

void BtnCheatTool::OnAwake() {
    if (auto* button = GetSceneObject().GetComponent<Button>(); button != nullptr && _clickSubscription < 0) {
        _clickSubscription = button->OnClick().Subscribe([this] { OnClick(); });
    }
}

void BtnCheatTool::Init(std::string cheatPanelId, std::function<void(const std::string&)> clickCallback) {
    _cheatPanelId = std::move(cheatPanelId);
    _clickCallback = std::move(clickCallback);
    if (Text* text = _text.Get()) {
        text->SetText(_cheatPanelId);
    }
    // Comes last, so the button is shown with its id, callback and label already set.
    GetSceneObject().SetActive(true);
}

void BtnCheatTool::OnClick() {
    if (_clickCallback) {
        _clickCallback(_cheatPanelId);
    }
}

/*
 * While enabled, it holds a subscription to the click event of the Button on the same object, and
 * each click flips the referenced target's active state. The token kept from enabling is what
 * disabling hands back; a negative one means nothing is subscribed.
 */
#include "platform/engine/ui/ToggleActiveOnClick.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/ui/Button.h"

void ToggleActiveOnClick::Reflect(FieldVisitor& fields) { fields.Field("target", _target); }

void ToggleActiveOnClick::OnEnable() {
    auto* button = GetComponent<Button>();
    if (button == nullptr) {
        Log::Warning("ToggleActiveOnClick on '" + GetSceneObject().Path() + "' has no Button beside it");
        return;
    }
    _subscription = button->OnClick().Subscribe([this]() { Toggle(); });
}

void ToggleActiveOnClick::OnDisable() {
    if (_subscription < 0) {
        return;
    }
    if (auto* button = GetComponent<Button>(); button != nullptr) {
        button->OnClick().Unsubscribe(_subscription);
    }
    // Resetting the token makes a repeated disable return early.
    _subscription = -1;
}

void ToggleActiveOnClick::Toggle() {
    if (SceneObject* target = _target.Get(); target != nullptr) {
        target->SetActive(!target->ActiveSelf());
    }
}

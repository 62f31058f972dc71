/*
 * Keeps the button's visibility in step with the consent state: Awake subscribes to updates and
 * clicks and sets the first state, and OnDestroy drops both subscriptions, whose lambdas hold a
 * bare this. Construct has to run before Awake, otherwise nothing is subscribed.
 */
#include "consent/ConsentRevokeButton.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"

void ConsentRevokeButton::Awake() {
    if (_consentService == nullptr) {
        return;
    }
    _updateSubscription = _consentService->SubscribeOnUpdate([this] { UpdateButton(); });
    if (auto* button = GetSceneObject().GetComponent<Button>()) {
        _clickSubscription = button->OnClick().Subscribe([this] { OnClick_Revoke(); });
    }
    UpdateButton();
}

void ConsentRevokeButton::OnDestroy() {
    if (_consentService != nullptr && _updateSubscription >= 0) {
        _consentService->UnsubscribeOnUpdate(_updateSubscription);
    }
    if (auto* button = GetSceneObject().GetComponent<Button>(); button != nullptr && _clickSubscription >= 0) {
        button->OnClick().Unsubscribe(_clickSubscription);
    }
}

void ConsentRevokeButton::UpdateButton() { ControlActive(_consentService != nullptr && _consentService->IsNeedRevokeButton()); }

// Hides by deactivating the button's own object; the update subscription is kept, so a later
// update can show it again.
void ConsentRevokeButton::ControlActive(bool value) {
    if (GetSceneObject().ActiveSelf() != value) {
        GetSceneObject().SetActive(value);
    }
}

void ConsentRevokeButton::OnClick_Revoke() {
    if (_consentService != nullptr) {
        _consentService->Revoke();
    }
}

/*
 * Ties the click of the Button on the same object to the ad inspector, from Start until OnDestroy;
 * a click before Construct does nothing.
 */
#include "debug/OpenAdInspectorButton.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"

void OpenAdInspectorButton::Start() {
    // A negative id means not subscribed, so a repeated Start cannot add a second handler.
    if (auto* button = GetSceneObject().GetComponent<Button>(); button != nullptr && _clickSubscription < 0) {
        _clickSubscription = button->OnClick().Subscribe([this] { OnClick(); });
    }
}

void OpenAdInspectorButton::OnDestroy() {
    if (auto* button = GetSceneObject().GetComponent<Button>(); button != nullptr && _clickSubscription >= 0) {
        button->OnClick().Unsubscribe(_clickSubscription);
    }
}

void OpenAdInspectorButton::OnClick() {
    if (_mobileAds != nullptr) {
        _mobileAds->OpenAdInspector([](std::optional<GoogleMobileAds::AdInspectorError>) {});
    }
}

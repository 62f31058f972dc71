#pragma once
#include "platform/gma/MobileAds.h"
#include "util/CheckedBehaviour.h"

// On a debug button: opens the mobile ads SDK's own inspector page of the AdMob setup.
class OpenAdInspectorButton final : public CheckedBehaviour {
    COMPONENT(OpenAdInspectorButton, CheckedBehaviour)

public:
    void Construct(GoogleMobileAds::MobileAds& mobileAds) { _mobileAds = &mobileAds; }
    void OnClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    GoogleMobileAds::MobileAds* _mobileAds = nullptr;  // process-wide, bound in the container
    int _clickSubscription = -1;
};

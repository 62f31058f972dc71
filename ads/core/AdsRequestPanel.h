#pragma once
#include <string>

#include "ads/core/IAdsService.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Text.h"

// Lets a tester's scene ask the ads service for every kind of ad from its buttons and shows on a
// label what came back ("Reward: true"), so a script can check the whole road of a request.
class AdsRequestPanel final : public Component {
    COMPONENT(AdsRequestPanel, Component)

public:
    void Construct(IAdsService& adsService) { _adsService = &adsService; }

    void RequestInterstitial();
    void RequestReward();
    void RequestRewardedInterstitial();
    void ShowBanners();
    void HideBanners();

protected:
    void Reflect(FieldVisitor& fields) {
        fields.Field("resultText", _resultText, FieldFlags::CanBeNull);
        fields.Operation("RequestInterstitial", &AdsRequestPanel::RequestInterstitial);
        fields.Operation("RequestReward", &AdsRequestPanel::RequestReward);
        fields.Operation("RequestRewardedInterstitial", &AdsRequestPanel::RequestRewardedInterstitial);
        fields.Operation("ShowBanners", &AdsRequestPanel::ShowBanners);
        fields.Operation("HideBanners", &AdsRequestPanel::HideBanners);
    }

private:
    void Report(const std::string& result);

    Ref<Text> _resultText;
    IAdsService* _adsService = nullptr;  // on the container's persistent object, which outlives every scene
};

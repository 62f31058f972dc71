#pragma once
#include <functional>

#include "ads/admob/AdmobFullScreenUnit.h"

// The AdMob rewarded-interstitial unit: the close reports whether the reward was earned during
// the show, with no wait for a late reward.
class AdmobRewardedInterstitial final : public AdmobFullScreenUnit {
public:
    explicit AdmobRewardedInterstitial(GoogleMobileAds::MobileAds* sdk)
        : AdmobFullScreenUnit(AdsType::RewardedInterstitial, sdk) {}

    void Show(std::function<void(bool rewarded)> callOnClose);

protected:
    std::string UnitName() const override { return "Admob - RewardedInterstitial"; }
    const std::string& AdUnitId() const override { return _mobileStoreConfig.Admob_idRewardInterstitial; }
    void RequestLoad(GoogleMobileAds::MobileAds& sdk, const GoogleMobileAds::AdRequest& request, LoadDone done) override;
    void ShowSdkAd() override;
    void OnClosed() override;
    void OnEarnedReward() override;

private:
    bool _isPlayerEarnReward = false;
};

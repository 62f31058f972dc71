#pragma once
#include <functional>

#include "ads/admob/AdmobFullScreenUnit.h"

// The AdMob interstitial unit.
class AdmobInterstitial final : public AdmobFullScreenUnit {
public:
    explicit AdmobInterstitial(GoogleMobileAds::MobileAds* sdk) : AdmobFullScreenUnit(AdsType::Interstitial, sdk) {}

    // Does nothing unless ready; then `callOnClose` comes once, on the main thread.
    void Show(std::function<void()> callOnClose);

protected:
    std::string UnitName() const override { return "Admob - Interstitial"; }
    const std::string& AdUnitId() const override { return _mobileStoreConfig.Admob_idInterstitial; }
    void RequestLoad(GoogleMobileAds::MobileAds& sdk, const GoogleMobileAds::AdRequest& request, LoadDone done) override;
    void ShowSdkAd() override;
    void OnClosed() override;
};

/*
 * Binds the shared full-screen unit to the interstitial ad type and placement, while loading,
 * showing and reloading stay in the base class.
 */
#pragma once
#include <functional>

#include "ads/unityads/UnityAdsFullScreenUnit.h"

class UnityAdsInterstitial final : public UnityAdsFullScreenUnit {
public:
    explicit UnityAdsInterstitial(UnityAdsSdk& sdk)
        : UnityAdsFullScreenUnit(AdsType::Interstitial, sdk, "UnityAds - Interstitial") {}

    void Show(std::function<void()> callOnClose);

protected:
    std::string PlacementId() const override { return StoreConfig().UnityAds_idInterstitial; }
    bool OnClosed(UnityAdsShowCompletionState state) override;
};

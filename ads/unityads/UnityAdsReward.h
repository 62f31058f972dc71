#pragma once
#include <functional>

#include "ads/unityads/UnityAdsFullScreenUnit.h"

class UnityAdsReward final : public UnityAdsFullScreenUnit {
public:
    explicit UnityAdsReward(UnityAdsSdk& sdk) : UnityAdsFullScreenUnit(AdsType::Reward, sdk, "UnityAds - Reward") {}

    // The callback gets true only for an ad watched to the end.
    void Show(std::function<void(bool)> callOnClose) { ShowAd(std::move(callOnClose)); }

protected:
    std::string PlacementId() const override { return StoreConfig().UnityAds_idReward; }
    bool OnClosed(UnityAdsShowCompletionState state) override;
};

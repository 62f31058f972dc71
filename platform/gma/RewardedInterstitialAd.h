#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/gma/AdRequest.h"
#include "platform/gma/FullScreenAd.h"
#include "platform/gma/LoadAdError.h"
#include "platform/gma/Reward.h"

namespace GoogleMobileAds {

class MobileAds;

// A rewarded interstitial, loaded for one ad unit and shown once; the reward comes through the callback
// given to Show, before or after the close.
class RewardedInterstitialAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, std::optional<LoadAdError> error)>;
    static constexpr double LIFETIME_SECONDS = 3600.0;

    static void Load(MobileAds& sdk, const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
        LoadAs<RewardedInterstitialAd>(sdk, SandboxAdKind::RewardedInterstitial, adUnitId, request, LIFETIME_SECONDS,
                                       std::move(callback));
    }
    void Show(std::function<void(Reward reward)> userRewardEarnedCallback) { ShowAd(std::move(userRewardEarnedCallback)); }

private:
    friend class FullScreenAd;
    explicit RewardedInterstitialAd(Setup setup) : FullScreenAd(std::move(setup)) {}
};

}  // namespace GoogleMobileAds

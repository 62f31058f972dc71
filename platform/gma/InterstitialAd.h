/*
 * Thin typed front over FullScreenAd: Load fixes the kind and lifetime and hands back an
 * InterstitialAd, and Show passes on to the base, which does the work.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/gma/AdRequest.h"
#include "platform/gma/FullScreenAd.h"
#include "platform/gma/LoadAdError.h"

namespace GoogleMobileAds {

class MobileAds;

// A full-screen interstitial, loaded for one ad unit and shown once.
class InterstitialAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error)>;
    static constexpr double LIFETIME_SECONDS = 3600.0;

    static void Load(MobileAds& sdk, const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
        LoadAs<InterstitialAd>(sdk, SandboxAdKind::Interstitial, adUnitId, request, LIFETIME_SECONDS, std::move(callback));
    }
    // An interstitial grants nothing, so there is no reward callback to pass.
    void Show() { ShowAd(nullptr); }

private:
    // LoadAs in the base creates the ad with new, which the private constructor would otherwise
    // forbid.
    friend class FullScreenAd;
    explicit InterstitialAd(Setup setup) : FullScreenAd(std::move(setup)) {}
};

}  // namespace GoogleMobileAds

/*
 * Adds a screen orientation and a fixed lifetime to the shared full-screen ad. Load passes both
 * the ad kind and the lifetime to the base class's loader and wraps the caller's callback; Show
 * then goes through the base class's ShowAd.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/ScreenOrientation.h"
#include "platform/gma/AdRequest.h"
#include "platform/gma/FullScreenAd.h"
#include "platform/gma/LoadAdError.h"

namespace GoogleMobileAds {

class MobileAds;

// A full-screen ad for the return to the app, loaded for one ad unit and screen orientation and
// shown once.
class AppOpenAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error)>;
    // 4 x 3600 = 14400 seconds, counted from the ad's construction; from then on the base class
    // refuses to show it.
    static constexpr double LIFETIME_SECONDS = 4.0 * 3600.0;

    static void Load(MobileAds& sdk, const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback callback) {
        LoadAs<AppOpenAd>(
            sdk, SandboxAdKind::AppOpen, adUnitId, request, LIFETIME_SECONDS,
            [orientation, callback = std::move(callback)](std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error) {
                // The orientation is set before the callback runs, so the caller never sees the
                // default. A null ad is passed on along with the error.
                if (ad != nullptr) {
                    ad->_orientation = orientation;
                }
                if (callback) {
                    callback(std::move(ad), std::move(error));
                }
            });
    }
    // With no reward handler, the base class installs no reward listener.
    void Show() { ShowAd(nullptr); }
    ScreenOrientation Orientation() const { return _orientation; }

private:
    // Lets the base class reach the private constructor.
    friend class FullScreenAd;
    explicit AppOpenAd(Setup setup) : FullScreenAd(std::move(setup)) {}

    ScreenOrientation _orientation = ScreenOrientation::Portrait;
};

}  // namespace GoogleMobileAds

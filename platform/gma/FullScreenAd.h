#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/gma/AdError.h"
#include "platform/gma/AdValue.h"
#include "platform/gma/LoadAdError.h"
#include "platform/gma/MobileAds.h"
#include "platform/gma/Reward.h"
#include "platform/gma/SdkEvent.h"
#include "platform/sandbox/SandboxAdKind.h"
#include "platform/sandbox/SandboxRequestTags.h"

class SandboxAdNetwork;
class SandboxAppState;

namespace GoogleMobileAds {

// A loaded full-screen ad. It is shown at most once; its events come on the SDK's thread, and
// none comes once it is destroyed. Show, CanShowAd and Destroy belong to the main thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    static constexpr int ERROR_CODE_INTERNAL_ERROR = 0;
    static constexpr int ERROR_CODE_AD_REUSED = 1;
    static constexpr int ERROR_CODE_NOT_READY = 2;
    static constexpr int ERROR_CODE_APP_NOT_FOREGROUND = 3;

    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    SdkEvent<>& OnAdFullScreenContentOpened() { return _opened; }
    SdkEvent<AdError>& OnAdFullScreenContentFailed() { return _failed; }
    SdkEvent<>& OnAdFullScreenContentClosed() { return _closed; }
    SdkEvent<AdValue>& OnAdPaid() { return _paid; }

    // Loaded, not yet shown, not destroyed and not expired.
    bool CanShowAd() const;
    void Destroy() { _destroyed.store(true); }
    bool IsDestroyed() const { return _destroyed.load(); }
    const std::string& AdUnitId() const { return _adUnitId; }
    const SandboxRequestTags& Tags() const { return _tags; }
    // What a rewarded kind grants.
    const Reward& GetRewardItem() const { return _setup.reward; }

protected:
    struct Setup {
        std::shared_ptr<SandboxAdNetwork> network;
        SandboxAppState* appState = nullptr;  // the environment's; it outlives every ad
        SandboxAdKind kind = SandboxAdKind::Interstitial;
        std::string adUnitId;
        SandboxRequestTags tags;
        double lifetimeSeconds = 3600.0;
        Reward reward;
        std::shared_ptr<AdInspectorLog> inspector;  // the SDK's; the ad may outlive the SDK
    };
    explicit FullScreenAd(Setup setup);

    // Loads through `sdk`; `callback` gets the new ad or the error, on the SDK's thread.
    template <class AdT>
    static void LoadAs(MobileAds& sdk, SandboxAdKind kind, const std::string& adUnitId, const AdRequest& request,
                       double lifetimeSeconds, std::function<void(std::shared_ptr<AdT>, std::optional<LoadAdError>)> callback) {
        Setup setup;
        setup.network = sdk.Network();
        setup.appState = &sdk.AppStateSource();
        setup.kind = kind;
        setup.adUnitId = adUnitId;
        setup.lifetimeSeconds = lifetimeSeconds;
        setup.reward = sdk.RewardItem();
        setup.inspector = sdk.InspectorLog();
        sdk.Load(kind, adUnitId, request, [setup, callback](std::optional<LoadAdError> error, SandboxRequestTags tags) mutable {
            if (!callback) {
                return;
            }
            if (error) {
                callback(nullptr, error);
                return;
            }
            setup.tags = std::move(tags);
            callback(std::shared_ptr<AdT>(new AdT(std::move(setup))), std::nullopt);
        });
    }

    // `onReward` comes on the SDK's thread, before or after the close, or never.
    void ShowAd(std::function<void(Reward)> onReward);

private:
    void Fail(int code, const std::string& message);
    void Record(const std::string& what, bool opened = false) const;

    Setup _setup;
    std::string _adUnitId;
    SandboxRequestTags _tags;
    double _loadedAt = 0.0;
    bool _shown = false;
    std::atomic<bool> _destroyed{false};
    SdkEvent<> _opened;
    SdkEvent<AdError> _failed;
    SdkEvent<> _closed;
    SdkEvent<AdValue> _paid;
};

}  // namespace GoogleMobileAds

#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/gma/AdRequest.h"
#include "platform/gma/AppStateEventNotifier.h"
#include "platform/gma/InitializationStatus.h"
#include "platform/gma/LoadAdError.h"
#include "platform/gma/Reward.h"
#include "platform/gma/RequestConfiguration.h"
#include "platform/sandbox/SandboxAdKind.h"
#include "platform/sandbox/SandboxRequestTags.h"

class SandboxAdNetwork;
class SandboxAppState;
class SandboxEnvironment;
class Screen;

namespace GoogleMobileAds {

// The sandbox Google Mobile Ads SDK: one per process. It keeps the request configuration,
// initialises once with a completion on its own worker thread, and serves the loads of the ad
// objects, which report on that thread too. Test ads show the tags their requests carried.
class MobileAds final {
public:
    static constexpr const char* SDK_NAME = "gma";
    static constexpr const char* DISPLAY_NAME = "AdMob";
    static constexpr const char* ADAPTER_NAME = "com.google.android.gms.ads.MobileAds";

    // `screen` gives banners their size; none stands for the default 540 x 960 screen at 160 dpi.
    MobileAds(SandboxEnvironment& environment, const Screen* screen);
    ~MobileAds();
    MobileAds(const MobileAds&) = delete;
    MobileAds& operator=(const MobileAds&) = delete;

    void SetRequestConfiguration(RequestConfiguration configuration);
    RequestConfiguration GetRequestConfiguration() const;
    // The completion comes on the SDK's thread, also when initialisation failed.
    void Initialize(std::function<void(InitializationStatus status)> onInitialized);
    bool IsInitialized() const;
    int InitializeCallCount() const { return _initializeCalls.load(); }
    AppStateEventNotifier& AppStateNotifier() { return _appState; }

    // What the ad objects share.
    using LoadDone = std::function<void(std::optional<LoadAdError> error, SandboxRequestTags tags)>;
    // Checks the request, then loads through the sandbox network; `done` runs on the SDK's thread.
    void Load(SandboxAdKind kind, const std::string& adUnitId, const AdRequest& request, LoadDone done);
    // The tags a request carries under the request configuration in force.
    SandboxRequestTags TagsFor(const AdRequest& request) const;
    Reward RewardItem() const { return _reward; }
    const std::shared_ptr<SandboxAdNetwork>& Network() const { return _network; }
    SandboxEnvironment& Environment() { return _environment; }
    SandboxAppState& AppStateSource();
    const Screen& GetScreen() const { return *_screen; }

private:
    SandboxEnvironment& _environment;
    std::unique_ptr<Screen> _defaultScreen;
    const Screen* _screen;
    std::shared_ptr<SandboxAdNetwork> _network;
    AppStateEventNotifier _appState;
    Reward _reward;
    mutable std::mutex _mutex;
    RequestConfiguration _configuration;
    std::atomic<int> _initializeCalls{0};
};

}  // namespace GoogleMobileAds

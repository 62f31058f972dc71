#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/gma/AdInspectorError.h"
#include "platform/gma/AdInspectorLog.h"
#include "platform/gma/AdRequest.h"
#include "platform/gma/AppStateEventNotifier.h"
#include "platform/gma/InitializationStatus.h"
#include "platform/gma/LoadAdError.h"
#include "platform/gma/RequestConfiguration.h"
#include "platform/gma/Reward.h"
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
    // Every ad unit asked for and the last result of its load and show; the ads write to it.
    const std::shared_ptr<AdInspectorLog>& InspectorLog() const { return _inspectorLog; }

    // Main thread. Draws the SDK's inspector page over the game: its ad units and their last
    // results, kept current while it is open. `onClosed` comes on the SDK's thread when the page
    // is closed, or at once with an error when it cannot open (SDK not initialised, already open).
    void OpenAdInspector(std::function<void(std::optional<AdInspectorError> error)> onClosed);
    bool IsAdInspectorOpen() const { return *_inspectorOpen; }
    // The page's text as it reads now.
    std::string AdInspectorText() const;
    SandboxEnvironment& Environment() { return _environment; }
    SandboxAppState& AppStateSource();
    const Screen& GetScreen() const { return *_screen; }

private:
    SandboxEnvironment& _environment;
    std::unique_ptr<Screen> _defaultScreen;
    const Screen* _screen;
    std::shared_ptr<SandboxAdNetwork> _network;
    std::shared_ptr<AdInspectorLog> _inspectorLog = std::make_shared<AdInspectorLog>();
    std::shared_ptr<bool> _inspectorOpen = std::make_shared<bool>(false);  // main thread; the page may outlive the SDK
    AppStateEventNotifier _appState;
    Reward _reward;
    mutable std::mutex _mutex;
    RequestConfiguration _configuration;
    std::atomic<int> _initializeCalls{0};
};

}  // namespace GoogleMobileAds

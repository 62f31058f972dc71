#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/sandbox/SandboxAdNetwork.h"
#include "platform/unityads/IUnityAdsInitializationListener.h"
#include "platform/unityads/IUnityAdsLoadListener.h"
#include "platform/unityads/IUnityAdsShowListener.h"
#include "platform/unityads/UnityAdsBannerLoadOptions.h"
#include "platform/unityads/UnityAdsBannerOptions.h"
#include "platform/unityads/UnityAdsBannerPosition.h"

class SandboxEnvironment;

// The sandbox Unity Ads SDK: a game id starts it, placements name what is loaded and shown, and
// a banner is loaded, shown and hidden at one position. Calls come on the main thread and return
// at once; every listener and callback is called later on the SDK's worker thread. Which kind of
// ad a placement serves comes from the profile's "options.placements". A rewarded placement ends
// completed when its reward came before the close ("beforeClose"), skipped when it never came,
// and with an unknown state when the profile says "afterClose". Privacy metadata set by the app
// is carried by every ad shown after it, as the tags on the test ad.
class UnityAdsSdk final {
public:
    static constexpr const char* SDK_NAME = "unityads";
    static constexpr const char* DISPLAY_NAME = "Unity Ads";
    static constexpr const char* VERSION = "4.12.2";
    // Metadata the stand-in reads: the app's privacy mode ("app" for an app directed at children)
    // and whether ads may follow the user's behaviour.
    static constexpr const char* PRIVACY_CATEGORY = "privacy";
    static constexpr const char* MODE_KEY = "mode";
    static constexpr const char* MODE_APP = "app";
    static constexpr const char* USER_CATEGORY = "user";
    static constexpr const char* NON_BEHAVIOURAL_KEY = "nonbehavioral";

    explicit UnityAdsSdk(SandboxEnvironment& environment);
    UnityAdsSdk(const UnityAdsSdk&) = delete;
    UnityAdsSdk& operator=(const UnityAdsSdk&) = delete;

    // Keeps the value under category and key, replacing an earlier one; any key is kept, and only
    // those above change what a request carries. Best set before Initialize, as with the real SDK.
    void SetMetaData(const std::string& category, const std::string& key, const std::string& value);
    // The value kept under category and key; none when never set.
    std::optional<std::string> MetaData(const std::string& category, const std::string& key) const;

    void Initialize(const std::string& gameId, bool testMode, std::shared_ptr<IUnityAdsInitializationListener> listener);
    // From any thread.
    bool IsInitialized() const { return _network.IsInitialized(); }
    std::string Version() const { return VERSION; }
    void Load(const std::string& placementId, std::shared_ptr<IUnityAdsLoadListener> listener);
    void Show(const std::string& placementId, std::shared_ptr<IUnityAdsShowListener> listener);

    void SetBannerPosition(UnityAdsBannerPosition position);
    void LoadBanner(const std::string& placementId, UnityAdsBannerLoadOptions options);
    // Nothing shows while no banner is loaded, as with the real SDK.
    void ShowBanner(const std::string& placementId, UnityAdsBannerOptions options);
    void HideBanner(bool destroy = false);
    bool IsBannerOnScreen() const;
    bool IsTestMode() const { return _testMode; }

    // The kind of ad a placement serves; none for a placement the profile does not list.
    std::optional<SandboxAdKind> KindOf(const std::string& placementId) const;

private:
    // Shared with pending reports, which may run after this SDK object is gone.
    struct State {
        mutable std::mutex mutex;
        std::set<std::string> loaded;  // placements with an ad ready to show
        bool bannerLoaded = false;
    };

    void ReadPlacements();
    SandboxRequestTags RequestTags() const;

    SandboxAdNetwork _network;
    std::shared_ptr<State> _state = std::make_shared<State>();
    std::map<std::string, SandboxAdKind> _placements;
    std::map<std::pair<std::string, std::string>, std::string> _metaData;  // by category and key
    std::string _profileError;
    UnityAdsBannerPosition _bannerPosition = UnityAdsBannerPosition::BOTTOM_CENTER;
    bool _testMode = false;
    int _bannerId = 0;  // the strip on screen; 0 for none
    UnityAdsBannerOptions _bannerOptions;
};

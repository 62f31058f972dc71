#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kidoz/KidozBannerPosition.h"
#include "platform/kidoz/KidozEvent.h"
#include "platform/sandbox/SandboxAdNetwork.h"

class SandboxEnvironment;

// The sandbox Kidoz SDK: started with a publisher id and a security token, it loads and shows an
// interstitial, a rewarded video and a banner, and tells how through its events, raised on the
// SDK's worker thread. Calls come on the main thread and return at once. A failed load whose
// profile error has code NO_OFFERS_CODE is reported as "no offers", any other as a load failure.
// The security token is checked for presence and then forgotten; it is never logged or shown.
class KidozSdk final {
public:
    static constexpr const char* SDK_NAME = "kidoz";
    static constexpr const char* DISPLAY_NAME = "Kidoz";
    static constexpr const char* VERSION = "8.9.7";
    static constexpr int NO_OFFERS_CODE = 1;

    using Handler = std::function<void(const std::string& value)>;

    explicit KidozSdk(SandboxEnvironment& environment);
    KidozSdk(const KidozSdk&) = delete;
    KidozSdk& operator=(const KidozSdk&) = delete;

    // From any thread; a handler may be called once more if its event was being raised just then.
    int Subscribe(KidozEvent event, Handler handler);
    void Unsubscribe(int token);

    void Init(const std::string& publisherId, const std::string& securityToken);
    bool IsInitialised() const { return _network.IsInitialized(); }

    // Auto-show is not drawn by the sandbox: a loaded ad waits for its Show call.
    void LoadInterstitialAd(bool autoShow);
    void ShowInterstitial();
    void LoadRewardedAd(bool autoShow);
    void ShowRewarded();
    void LoadBanner(bool autoShow, KidozBannerPosition position);
    void ShowBanner();
    void HideBanner();
    bool IsBannerOnScreen() const { return _bannerId != 0; }

private:
    struct Subscription {
        int token;
        KidozEvent event;
        Handler handler;
    };
    // Shared with pending reports, which may run after this SDK object is gone.
    struct State {
        std::mutex mutex;
        std::vector<Subscription> subscriptions;
        int nextToken = 1;
        bool interstitialLoaded = false;
        bool rewardedLoaded = false;
        bool bannerLoaded = false;
    };
    struct LoadEvents {
        KidozEvent ready;
        KidozEvent failed;
        KidozEvent noOffers;
    };

    // On the worker: calls the event's handlers outside the lock.
    static void Raise(const std::shared_ptr<State>& state, KidozEvent event, const std::string& value);
    void Post(KidozEvent event, std::string value, double delay = 0.0);
    void Load(SandboxAdKind kind, bool State::*loaded, LoadEvents events, bool autoShow);
    void ShowFullScreen(SandboxAdKind kind, bool State::*loaded);

    SandboxAdNetwork _network;
    std::shared_ptr<State> _state = std::make_shared<State>();
    KidozBannerPosition _bannerPosition = KidozBannerPosition::BOTTOM_CENTER;
    int _bannerId = 0;  // the strip on screen; 0 for none
};

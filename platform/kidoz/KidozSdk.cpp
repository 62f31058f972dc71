/*
 * Turns load and show calls into SandboxAdNetwork operations, and their outcomes into KidozEvent
 * values for the subscribers. Network completions and Post() both end in Raise() on the network's
 * worker. Those callbacks capture the shared State instead of the SDK object, so they can still
 * run once the object is gone. A successful load sets a flag in State; a full-screen show consumes
 * it, while the banner's flag stays set. State's mutex guards the subscriptions and flags, but
 * _bannerPosition and _bannerId sit outside it and depend on calls coming from one thread.
 */
#include "platform/kidoz/KidozSdk.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/sandbox/SandboxEnvironment.h"

namespace {

// Anchors count from the bottom-left, so TOP_RIGHT becomes (1, 1) and BOTTOM_CENTER (0.5, 0). The
// size keeps the struct's default of 320 by 50 points.
TestBannerPlacement PlacementAt(KidozBannerPosition position) {
    TestBannerPlacement placement;
    switch (position) {
        case KidozBannerPosition::TOP_CENTER: placement.anchorX = 0.5f, placement.anchorY = 1.0f; break;
        case KidozBannerPosition::BOTTOM_CENTER: placement.anchorX = 0.5f, placement.anchorY = 0.0f; break;
        case KidozBannerPosition::TOP_LEFT: placement.anchorX = 0.0f, placement.anchorY = 1.0f; break;
        case KidozBannerPosition::TOP_RIGHT: placement.anchorX = 1.0f, placement.anchorY = 1.0f; break;
        case KidozBannerPosition::BOTTOM_LEFT: placement.anchorX = 0.0f, placement.anchorY = 0.0f; break;
        case KidozBannerPosition::BOTTOM_RIGHT: placement.anchorX = 1.0f, placement.anchorY = 0.0f; break;
    }
    return placement;
}

void WarnAutoShow(bool autoShow) {
    if (autoShow) {
        Log::Warning("Sandbox Kidoz: auto-show is not drawn; the ad waits for its Show call");
    }
}

}  // namespace

KidozSdk::KidozSdk(SandboxEnvironment& environment) : _network(environment, SDK_NAME, DISPLAY_NAME) {
    // An unusable profile does not stop construction. It is logged here, and Init() with both
    // arguments present then reports the same text through InitError.
    if (!_network.Profile().error.empty()) {
        Log::Error("Sandbox: " + _network.Profile().error);
    }
}

int KidozSdk::Subscribe(KidozEvent event, Handler handler) {
    std::lock_guard lock(_state->mutex);
    // Tokens count up from 1 and are not reused, so a stale token cannot remove someone else's
    // subscription.
    int token = _state->nextToken++;
    _state->subscriptions.push_back({token, event, std::move(handler)});
    return token;
}

void KidozSdk::Unsubscribe(int token) {
    std::lock_guard lock(_state->mutex);
    std::erase_if(_state->subscriptions, [token](const Subscription& entry) { return entry.token == token; });
}

// Copies the matching handlers under the lock and calls them after releasing it, in subscription
// order. The mutex is not recursive, so a handler that subscribes, unsubscribes or shows an ad
// would deadlock if it were called with the lock held. Empty handlers are skipped because calling
// an empty std::function throws.
void KidozSdk::Raise(const std::shared_ptr<State>& state, KidozEvent event, const std::string& value) {
    std::vector<Handler> handlers;
    {
        std::lock_guard lock(state->mutex);
        for (const Subscription& entry : state->subscriptions) {
            if (entry.event == event && entry.handler) {
                handlers.push_back(entry.handler);
            }
        }
    }
    for (const Handler& handler : handlers) {
        handler(value);
    }
}

// Errors that are known at once also go through here, so handlers run on the worker and not inside
// the caller's own call.
void KidozSdk::Post(KidozEvent event, std::string value, double delay) {
    _network.Worker().Post(delay, [state = _state, event, value = std::move(value)] { Raise(state, event, value); });
}

void KidozSdk::Init(const std::string& publisherId, const std::string& securityToken) {
    if (publisherId.empty() || securityToken.empty()) {
        Post(KidozEvent::InitError, "The publisher id or the security token is missing.");
        return;
    }
    _network.Initialize([state = _state](std::optional<SandboxError> error) {
        if (error) {
            Raise(state, KidozEvent::InitError, error->message);
        } else {
            Raise(state, KidozEvent::InitSuccess, std::string("Kidoz SDK ") + VERSION);
        }
    });
}

// `loaded` is a pointer to member that selects which flag of State this load sets. A failed load
// leaves the flag alone, so an ad loaded earlier can still be shown.
void KidozSdk::Load(SandboxAdKind kind, bool State::*loaded, LoadEvents events, bool autoShow) {
    WarnAutoShow(autoShow);
    if (!IsInitialised()) {
        Post(events.failed, "Kidoz is not initialised.");
        return;
    }
    _network.Load(kind, [state = _state, loaded, events](std::optional<SandboxError> error) {
        if (error) {
            // For an interstitial, error code 1 raises InterstitialNoOffers and code 3 raises
            // InterstitialLoadFailed.
            Raise(state, error->code == NO_OFFERS_CODE ? events.noOffers : events.failed, error->message);
            return;
        }
        {
            // The flag is set before the ready event goes out, so a handler may call Show directly
            // from it. The lock has to end before Raise(), which takes it again.
            std::lock_guard lock(state->mutex);
            (*state).*loaded = true;
        }
        Raise(state, events.ready, "");
    });
}

void KidozSdk::LoadInterstitialAd(bool autoShow) {
    Load(SandboxAdKind::Interstitial, &State::interstitialLoaded,
         {KidozEvent::InterstitialReady, KidozEvent::InterstitialLoadFailed, KidozEvent::InterstitialNoOffers}, autoShow);
}

void KidozSdk::LoadRewardedAd(bool autoShow) {
    Load(SandboxAdKind::Rewarded, &State::rewardedLoaded,
         {KidozEvent::RewardedReady, KidozEvent::RewardedLoadFailed, KidozEvent::RewardedNoOffers}, autoShow);
}

void KidozSdk::ShowFullScreen(SandboxAdKind kind, bool State::*loaded) {
    {
        // Testing and clearing the flag under one lock gives one show per load. A second call
        // returns without any event, and a show that fails has used up the ad as well.
        std::lock_guard lock(_state->mutex);
        if (!((*_state).*loaded)) {
            return;
        }
        (*_state).*loaded = false;
    }
    bool rewarded = kind == SandboxAdKind::Rewarded;
    KidozEvent open = rewarded ? KidozEvent::RewardedOpen : KidozEvent::InterstitialOpen;
    KidozEvent close = rewarded ? KidozEvent::RewardedClose : KidozEvent::InterstitialClose;
    SandboxAdNetwork::ShowListener events;
    // Both events come from one callback, which keeps RewardedVideoStarted after RewardedOpen.
    events.opened = [state = _state, open, rewarded] {
        Raise(state, open, "");
        if (rewarded) {
            Raise(state, KidozEvent::RewardedVideoStarted, "");
        }
    };
    // The SDK has no show-failure event: an ad that cannot show closes at once.
    events.failedToShow = [state = _state, close](SandboxError) { Raise(state, close, ""); };
    if (rewarded) {
        // Whether RewardDone comes before or after the close event depends on the reward timing in
        // the network's profile.
        events.rewarded = [state = _state] { Raise(state, KidozEvent::RewardDone, ""); };
    }
    events.closed = [state = _state, close] { Raise(state, close, ""); };
    _network.Show(kind, SandboxRequestTags{true, "G", false}, std::move(events));
}

void KidozSdk::ShowInterstitial() { ShowFullScreen(SandboxAdKind::Interstitial, &State::interstitialLoaded); }

void KidozSdk::ShowRewarded() { ShowFullScreen(SandboxAdKind::Rewarded, &State::rewardedLoaded); }

void KidozSdk::LoadBanner(bool autoShow, KidozBannerPosition position) {
    // Kept until ShowBanner() reads it. A strip already on screen does not move; the new position
    // counts after a hide and another show.
    _bannerPosition = position;
    Load(SandboxAdKind::Banner, &State::bannerLoaded,
         {KidozEvent::BannerReady, KidozEvent::BannerLoadError, KidozEvent::BannerNoOffers}, autoShow);
}

void KidozSdk::ShowBanner() {
    bool loaded = false;
    {
        std::lock_guard lock(_state->mutex);
        // Copied out so that the lock is not held while the network draws. The flag is not
        // cleared, so a hidden banner can be shown again without a new load.
        loaded = _state->bannerLoaded;
    }
    if (!loaded) {
        Post(KidozEvent::BannerShowError, "No banner is loaded.");
        return;
    }
    // Showing a banner that is already up does nothing and raises no event.
    if (_bannerId == 0) {
        _bannerId = _network.ShowBanner(SandboxRequestTags{true, "G", false}, PlacementAt(_bannerPosition));
    }
}

void KidozSdk::HideBanner() {
    if (_bannerId == 0) {
        return;
    }
    _network.HideBanner(_bannerId);
    // Zero makes a repeated hide return early, so BannerClose is raised once per strip shown.
    _bannerId = 0;
    Post(KidozEvent::BannerClose, "");
}

/*
 * Looks up the ad kind of a placement, passes the work to one SandboxAdNetwork and translates its
 * outcomes into listener calls. A full-screen ad needs Initialize, then Load, then Show; a call
 * that fails its checks is answered by a task posted to the worker, not from inside the call. A
 * successful load puts the placement id into the shared, mutex-guarded state and Show takes it
 * out, so one load serves one show. Banners use a loaded flag in the same state and a strip id
 * kept in the object, and an unfit ShowBanner is dropped without a report.
 */
#include "platform/unityads/UnityAdsSdk.h"

#include "platform/engine/core/Log.h"
#include "platform/sandbox/SandboxEnvironment.h"

namespace {

// Used only when the profile has no "placements" option. A profile that lists its own placements
// replaces this map entirely; the two are not merged.
const std::map<std::string, SandboxAdKind> DEFAULT_PLACEMENTS = {
    {"Interstitial_Android", SandboxAdKind::Interstitial},
    {"Rewarded_Android", SandboxAdKind::Rewarded},
    {"Banner_Android", SandboxAdKind::Banner},
    {"Interstitial_iOS", SandboxAdKind::Interstitial},
    {"Rewarded_iOS", SandboxAdKind::Rewarded},
    {"Banner_iOS", SandboxAdKind::Banner},
};

constexpr float BANNER_WIDTH = 320.0f;
constexpr float BANNER_HEIGHT = 50.0f;

// Turns the position into anchors: x runs from 0 at the left to 1 at the right, y from 0 at the
// bottom to 1 at the top. BOTTOM_CENTER becomes (0.5, 0) and TOP_RIGHT becomes (1, 1).
TestBannerPlacement PlacementAt(UnityAdsBannerPosition position) {
    TestBannerPlacement placement;
    placement.width = BANNER_WIDTH;
    placement.height = BANNER_HEIGHT;
    switch (position) {
        case UnityAdsBannerPosition::TOP_LEFT: placement.anchorX = 0.0f, placement.anchorY = 1.0f; break;
        case UnityAdsBannerPosition::TOP_CENTER: placement.anchorX = 0.5f, placement.anchorY = 1.0f; break;
        case UnityAdsBannerPosition::TOP_RIGHT: placement.anchorX = 1.0f, placement.anchorY = 1.0f; break;
        case UnityAdsBannerPosition::BOTTOM_LEFT: placement.anchorX = 0.0f, placement.anchorY = 0.0f; break;
        case UnityAdsBannerPosition::BOTTOM_CENTER: placement.anchorX = 0.5f, placement.anchorY = 0.0f; break;
        case UnityAdsBannerPosition::BOTTOM_RIGHT: placement.anchorX = 1.0f, placement.anchorY = 0.0f; break;
        case UnityAdsBannerPosition::CENTER: placement.anchorX = 0.5f, placement.anchorY = 0.5f; break;
    }
    return placement;
}

// Only 0 to 2 are cast; 3, a larger code or a negative one becomes UNKNOWN.
UnityAdsInitializationError InitErrorOf(int code) {
    return code >= 0 && code <= 2 ? static_cast<UnityAdsInitializationError>(code) : UnityAdsInitializationError::UNKNOWN;
}

}  // namespace

// A bad profile does not stop construction. The error is logged and kept, and Initialize later
// reports it to its listener. Placements are read only when the profile itself has no error.
UnityAdsSdk::UnityAdsSdk(SandboxEnvironment& environment) : _network(environment, SDK_NAME, DISPLAY_NAME) {
    _profileError = _network.Profile().error;
    if (_profileError.empty()) {
        ReadPlacements();
    }
    if (!_profileError.empty()) {
        Log::Error("Sandbox: " + _profileError);
    }
}

// Fills the placement map or sets the profile error, never both: one bad entry rejects the whole
// list.
void UnityAdsSdk::ReadPlacements() {
    const nlohmann::json& options = _network.Profile().options;
    if (!options.contains("placements")) {
        _placements = DEFAULT_PLACEMENTS;
        return;
    }
    const nlohmann::json& placements = options.at("placements");
    if (!placements.is_object()) {
        _profileError = "Sandbox/unityads.json: options.placements: expected an object of placement ids and ad kinds";
        return;
    }
    for (const auto& [id, kind] : placements.items()) {
        // A value that is not a string becomes an empty name and falls through to the error
        // branch, because get<std::string>() would throw on it.
        std::string name = kind.is_string() ? kind.get<std::string>() : std::string();
        if (name == "interstitial") {
            _placements[id] = SandboxAdKind::Interstitial;
        } else if (name == "rewarded") {
            _placements[id] = SandboxAdKind::Rewarded;
        } else if (name == "banner") {
            _placements[id] = SandboxAdKind::Banner;
        } else {
            _profileError =
                "Sandbox/unityads.json: options.placements." + id + ": expected \"interstitial\", \"rewarded\" or \"banner\"";
            // Drops the entries read before the bad one, so KindOf finds nothing instead of a
            // half-read list.
            _placements.clear();
            return;
        }
    }
}

std::optional<SandboxAdKind> UnityAdsSdk::KindOf(const std::string& placementId) const {
    auto found = _placements.find(placementId);
    if (found == _placements.end()) {
        return std::nullopt;
    }
    return found->second;
}

void UnityAdsSdk::SetMetaData(const std::string& category, const std::string& key, const std::string& value) {
    _metaData[{category, key}] = value;
}

std::optional<std::string> UnityAdsSdk::MetaData(const std::string& category, const std::string& key) const {
    auto found = _metaData.find({category, key});
    if (found == _metaData.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Built anew from the current metadata for each ad shown, so a later SetMetaData affects the next
// ad and not the one already on screen.
SandboxRequestTags UnityAdsSdk::RequestTags() const {
    SandboxRequestTags tags;
    // Comparing optionals makes a key that was never set simply unequal. The match is exact:
    // "true" counts, "True" does not.
    tags.childDirected = MetaData(PRIVACY_CATEGORY, MODE_KEY) == std::optional<std::string>(MODE_APP);
    tags.nonPersonalised = MetaData(USER_CATEGORY, NON_BEHAVIOURAL_KEY) == std::optional<std::string>("true");
    return tags;
}

void UnityAdsSdk::Initialize(const std::string& gameId, bool testMode,
                             std::shared_ptr<IUnityAdsInitializationListener> listener) {
    _testMode = testMode;
    // An empty game id takes precedence over a profile error, in both the message and the error
    // code.
    if (!_profileError.empty() || gameId.empty()) {
        std::string message = gameId.empty() ? "The game id is empty." : _profileError;
        UnityAdsInitializationError error =
            gameId.empty() ? UnityAdsInitializationError::INVALID_ARGUMENT : UnityAdsInitializationError::INTERNAL_ERROR;
        // The task owns copies of the listener, error and message, since it runs after this call
        // has returned.
        _network.Worker().Post(0.0, [listener, error, message] {
            if (listener) {
                listener->OnInitializationFailed(error, message);
            }
        });
        return;
    }
    _network.Initialize([listener](std::optional<SandboxError> error) {
        if (!listener) {
            return;
        }
        if (error) {
            listener->OnInitializationFailed(InitErrorOf(error->code), error->message);
        } else {
            listener->OnInitializationComplete();
        }
    });
}

void UnityAdsSdk::Load(const std::string& placementId, std::shared_ptr<IUnityAdsLoadListener> listener) {
    // This lambda may capture by reference because it is only called inside Load. The task it
    // posts outlives the call, so that one copies the listener and the id.
    auto fail = [this, &placementId, &listener](UnityAdsLoadError error, std::string message) {
        _network.Worker().Post(0.0, [listener, placementId, error, message] {
            if (listener) {
                listener->OnUnityAdsFailedToLoad(placementId, error, message);
            }
        });
    };
    std::optional<SandboxAdKind> kind = KindOf(placementId);
    if (!kind || *kind == SandboxAdKind::Banner) {
        fail(UnityAdsLoadError::INVALID_ARGUMENT, "No full-screen placement with this id.");
        return;
    }
    if (!IsInitialized()) {
        fail(UnityAdsLoadError::INITIALIZE_FAILED, "Unity Ads is not initialized.");
        return;
    }
    // Captures the shared state and not this, so the result can still be recorded after the SDK
    // object is gone.
    _network.Load(*kind, [state = _state, listener, placementId](std::optional<SandboxError> error) {
        if (!error) {
            std::lock_guard lock(state->mutex);
            // Recorded before the listener is told, so a show prompted by that report finds the
            // ad. The lock ends with this block and the listener runs without it. Being a set, it
            // holds one entry even after two loads of the same placement, which then allow one
            // show.
            state->loaded.insert(placementId);
        }
        if (!listener) {
            return;
        }
        if (error) {
            listener->OnUnityAdsFailedToLoad(placementId, UnityAdsLoadErrorOf(error->code), error->message);
        } else {
            listener->OnUnityAdsAdLoaded(placementId);
        }
    });
}

void UnityAdsSdk::Show(const std::string& placementId, std::shared_ptr<IUnityAdsShowListener> listener) {
    auto fail = [this, &placementId, &listener](UnityAdsShowError error, std::string message) {
        _network.Worker().Post(0.0, [listener, placementId, error, message] {
            if (listener) {
                listener->OnUnityAdsShowFailure(placementId, error, message);
            }
        });
    };
    std::optional<SandboxAdKind> kind = KindOf(placementId);
    if (!kind || *kind == SandboxAdKind::Banner) {
        fail(UnityAdsShowError::INVALID_ARGUMENT, "No full-screen placement with this id.");
        return;
    }
    if (!IsInitialized()) {
        fail(UnityAdsShowError::NOT_INITIALIZED, "Unity Ads is not initialized.");
        return;
    }
    {
        std::lock_guard lock(_state->mutex);
        // Tests and consumes the ad in one step under the lock: after one load, a second Show gets
        // NOT_READY. A later failedToShow does not put the id back.
        if (_state->loaded.erase(placementId) == 0) {
            fail(UnityAdsShowError::NOT_READY, "The placement has no loaded ad.");
            return;
        }
    }
    bool rewardedKind = *kind == SandboxAdKind::Rewarded;
    // With AfterClose the reward has not come yet when the close is reported, so the close cannot
    // tell completed from skipped.
    bool unknownEnd = rewardedKind && _network.Profile().Kind(*kind).reward == SandboxRewardTiming::AfterClose;
    // Shared by the rewarded and closed handlers, which both run after Show has returned; a local
    // variable would be gone by then.
    auto rewardSeen = std::make_shared<std::atomic<bool>>(false);
    SandboxAdNetwork::ShowListener events;
    events.opened = [listener, placementId] {
        if (listener) {
            listener->OnUnityAdsShowStart(placementId);
        }
    };
    events.failedToShow = [listener, placementId](SandboxError error) {
        if (listener) {
            listener->OnUnityAdsShowFailure(placementId, UnityAdsShowErrorOf(error.code), error.message);
        }
    };
    // Only a rewarded ad whose reward precedes its close needs the flag; otherwise the handler
    // stays unset.
    if (rewardedKind && !unknownEnd) {
        events.rewarded = [rewardSeen] { rewardSeen->store(true); };
    }
    // Picks the end state: an interstitial is COMPLETED, a rewarded ad is COMPLETED if the flag
    // was set and SKIPPED if not, and an AfterClose one is UNKNOWN.
    events.closed = [listener, placementId, rewardedKind, unknownEnd, rewardSeen] {
        UnityAdsShowCompletionState state = UnityAdsShowCompletionState::COMPLETED;
        if (unknownEnd) {
            state = UnityAdsShowCompletionState::UNKNOWN;
        } else if (rewardedKind && !rewardSeen->load()) {
            state = UnityAdsShowCompletionState::SKIPPED;
        }
        if (listener) {
            listener->OnUnityAdsShowComplete(placementId, state);
        }
    };
    _network.Show(*kind, RequestTags(), std::move(events));
}

// Read by the next ShowBanner; a strip already on screen does not move.
void UnityAdsSdk::SetBannerPosition(UnityAdsBannerPosition position) { _bannerPosition = position; }

void UnityAdsSdk::LoadBanner(const std::string& placementId, UnityAdsBannerLoadOptions options) {
    std::optional<SandboxAdKind> kind = KindOf(placementId);
    // When both checks fail, the message names the missing initialization and not the placement.
    if (!kind || *kind != SandboxAdKind::Banner || !IsInitialized()) {
        std::string message = !IsInitialized() ? "Unity Ads is not initialized." : "No banner placement with this id.";
        _network.Worker().Post(0.0, [options, message] {
            if (options.errorCallback) {
                options.errorCallback(message);
            }
        });
        return;
    }
    // Success sets one flag for the SDK, not one per placement, and sets it before loadCallback
    // runs. A failure leaves the flag as it was.
    _network.Load(SandboxAdKind::Banner, [state = _state, options](std::optional<SandboxError> error) {
        if (error) {
            if (options.errorCallback) {
                options.errorCallback(error->message);
            }
            return;
        }
        {
            std::lock_guard lock(state->mutex);
            state->bannerLoaded = true;
        }
        if (options.loadCallback) {
            options.loadCallback();
        }
    });
}

void UnityAdsSdk::ShowBanner(const std::string& placementId, UnityAdsBannerOptions options) {
    std::optional<SandboxAdKind> kind = KindOf(placementId);
    bool loaded = false;
    {
        std::lock_guard lock(_state->mutex);
        loaded = _state->bannerLoaded;
    }
    // A nonzero id means a strip is already up, so a second ShowBanner changes neither the strip
    // nor the stored callbacks.
    if (!kind || *kind != SandboxAdKind::Banner || !loaded || _bannerId != 0) {
        return;
    }
    _bannerOptions = std::move(options);
    _bannerId = _network.ShowBanner(RequestTags(), PlacementAt(_bannerPosition));
    if (_bannerOptions.showCallback) {
        // Posts a copy of the callback, so replacing the stored options later does not affect it.
        _network.Worker().Post(0.0, _bannerOptions.showCallback);
    }
}

// With destroy, the loaded flag is cleared even if no strip is up, and ShowBanner does nothing
// until another load succeeds. Without it, the banner can be shown again without loading.
void UnityAdsSdk::HideBanner(bool destroy) {
    if (destroy) {
        std::lock_guard lock(_state->mutex);
        _state->bannerLoaded = false;
    }
    if (_bannerId == 0) {
        return;
    }
    _network.HideBanner(_bannerId);
    // Clearing the id lets ShowBanner work again and makes a repeated hide return early, so
    // hideCallback is posted once for a strip.
    _bannerId = 0;
    if (_bannerOptions.hideCallback) {
        _network.Worker().Post(0.0, _bannerOptions.hideCallback);
    }
}

bool UnityAdsSdk::IsBannerOnScreen() const { return _bannerId != 0; }

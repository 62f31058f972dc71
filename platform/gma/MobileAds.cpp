/*
 * Serves ad loads through a sandbox network, logs what came of each and shows that log as an
 * inspector page. Load takes the tags first, logs the request, then logs its outcome before the
 * caller's completion runs, whether the request was refused or went to the network. Refusals and
 * inspector results are posted to the network's worker rather than called from inside the method.
 * The log, the network and the inspector's open flag sit behind shared pointers, so callbacks hold
 * those instead of the MobileAds object.
 */
#include "platform/gma/MobileAds.h"

#include <cstdio>

#include "platform/engine/render/Screen.h"
#include "platform/sandbox/SandboxAdNetwork.h"
#include "platform/sandbox/SandboxEnvironment.h"

namespace GoogleMobileAds {

namespace {

constexpr const char* NOT_INITIALIZED = "The Mobile Ads SDK is not initialized.";
constexpr const char* EMPTY_AD_UNIT = "Invalid request: the ad unit ID is empty.";

// Each option is taken on its own and only with the right JSON type: a rewardAmount of "5" in
// quotes is ignored and the amount stays 1.0. The contains checks must come first, since reading a
// missing key of a const object is undefined.
Reward ReadReward(const SandboxAdNetwork& network) {
    Reward reward{"Reward", 1.0};
    const nlohmann::json& options = network.Profile().options;
    if (options.contains("rewardType") && options["rewardType"].is_string()) {
        reward.Type = options["rewardType"].get<std::string>();
    }
    if (options.contains("rewardAmount") && options["rewardAmount"].is_number()) {
        reward.Amount = options["rewardAmount"].get<double>();
    }
    return reward;
}

std::string KindName(SandboxAdKind kind) {
    switch (kind) {
        case SandboxAdKind::Banner: return "Banner";
        case SandboxAdKind::Interstitial: return "Interstitial";
        case SandboxAdKind::Rewarded: return "Rewarded";
        case SandboxAdKind::RewardedInterstitial: return "Rewarded interstitial";
        case SandboxAdKind::AppOpen: return "App open";
    }
    return "Ad";
}

// An outcome "loaded" at 12.34 reads "loaded (at 12.3 s)".
std::string Describe(const std::optional<AdInspectorLog::Outcome>& outcome) {
    if (!outcome) {
        return "none yet";
    }
    char at[32];
    std::snprintf(at, sizeof at, "%.1f", outcome->at);
    return outcome->what + " (at " + at + " s)";
}

std::string Plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string InspectorText(const SandboxAdNetwork& network, const AdInspectorLog& log) {
    std::string text = std::string("AdMob sandbox SDK · ") + (network.IsInitialized() ? "initialised" : "not initialised") + "\n";
    std::vector<AdInspectorLog::Unit> units = log.Units();
    if (units.empty()) {
        return text + "\nNo ad unit asked for yet.";
    }
    for (const AdInspectorLog::Unit& unit : units) {
        text += "\n" + KindName(unit.kind) + " · " + unit.adUnitId + "\n";
        text += "  Load: " + Describe(unit.load) + ", " + Plural(unit.loads, "request", "requests") + "\n";
        text += "  Show: " + Describe(unit.show) + ", " + Plural(unit.shows, "show", "shows") + "\n";
    }
    return text;
}

}  // namespace

// The initialisers run in the order the header declares the fields: _screen points into
// _defaultScreen when no screen is given, and _reward reads the network's profile, so both must be
// declared after what they use. A given screen is not owned and must outlive this object.
MobileAds::MobileAds(SandboxEnvironment& environment, const Screen* screen)
    : _environment(environment),
      _defaultScreen(screen == nullptr ? std::make_unique<Screen>() : nullptr),
      _screen(screen != nullptr ? screen : _defaultScreen.get()),
      _network(std::make_shared<SandboxAdNetwork>(environment, SDK_NAME, DISPLAY_NAME)),
      _appState(environment.AppState()),
      _reward(ReadReward(*_network)) {}

// Defined here because the header only forward-declares Screen, and deleting the owned one needs
// the full type.
MobileAds::~MobileAds() = default;

void MobileAds::SetRequestConfiguration(RequestConfiguration configuration) {
    std::lock_guard lock(_mutex);
    _configuration = std::move(configuration);
}

// Returns a copy made under the lock, so a caller keeps a consistent configuration while another
// thread replaces it.
RequestConfiguration MobileAds::GetRequestConfiguration() const {
    std::lock_guard lock(_mutex);
    return _configuration;
}

// The counter goes up on each call, whatever the result. The completion captures only the caller's
// callback, and a failure reaches it as a NotReady adapter whose description holds the error.
void MobileAds::Initialize(std::function<void(InitializationStatus status)> onInitialized) {
    _initializeCalls.fetch_add(1);
    _network->Initialize([onInitialized](std::optional<SandboxError> error) {
        AdapterStatus status;
        status.InitializationState = error ? AdapterStatus::State::NotReady : AdapterStatus::State::Ready;
        status.Description = error ? error->Describe() : "Ready";
        if (onInitialized) {
            onInitialized(InitializationStatus({{ADAPTER_NAME, status}}));
        }
    });
}

SandboxAppState& MobileAds::AppStateSource() { return _environment.AppState(); }

bool MobileAds::IsInitialized() const { return _network->IsInitialized(); }

// A rating in the request's extras wins over the configured one: "PG" in the extras and "G" in the
// configuration give "PG". Only an "npa" extra of exactly "1" marks the request as
// non-personalised.
SandboxRequestTags MobileAds::TagsFor(const AdRequest& request) const {
    RequestConfiguration configuration = GetRequestConfiguration();
    SandboxRequestTags tags;
    tags.hasChildDirectedTag = true;
    tags.childDirected = configuration.TagForChildDirectedTreatmentValue() == TagForChildDirectedTreatment::True;
    tags.maxAdContentRating = request.Extra("max_ad_content_rating").value_or(configuration.MaxAdContentRating());
    tags.nonPersonalised = request.Extra("npa") == std::optional<std::string>("1");
    return tags;
}

// The tags are fixed at the call, so a later SetRequestConfiguration does not change a load
// already under way. Initialisation is checked before the ad unit: an empty ID on an uninitialised
// SDK gives the internal error, not the invalid request.
void MobileAds::Load(SandboxAdKind kind, const std::string& adUnitId, const AdRequest& request, LoadDone done) {
    SandboxRequestTags tags = TagsFor(request);
    std::optional<LoadAdError> refused;
    if (!IsInitialized()) {
        refused = LoadAdError(LoadAdError::ERROR_CODE_INTERNAL_ERROR, NOT_INITIALIZED);
    } else if (adUnitId.empty()) {
        refused = LoadAdError(LoadAdError::ERROR_CODE_INVALID_REQUEST, EMPTY_AD_UNIT);
    }
    _inspectorLog->LoadRequested(kind, adUnitId, _network->Worker().Now());
    // Holds the log and the network themselves, not `this`, as the outcome may arrive after this
    // object is gone. A no-fill is logged as "failed: 3 - " and the message.
    auto record = [log = _inspectorLog, network = _network, kind, adUnitId](const std::optional<LoadAdError>& error) {
        std::string what = error ? "failed: " + std::to_string(error->GetCode()) + " - " + error->GetMessage() : "loaded";
        log->LoadEnded(kind, adUnitId, std::move(what), network->Worker().Now());
    };
    if (refused) {
        // Posted with no delay so that a refusal, like a real load, reports on the worker and not
        // inside the caller's own call.
        _network->Worker().Post(0.0, [done, refused, tags, record] {
            record(refused);
            if (done) {
                done(refused, tags);
            }
        });
        return;
    }
    _network->Load(kind, [done, tags, record](std::optional<SandboxError> error) {
        std::optional<LoadAdError> failure;
        if (error) {
            // The network's code passes through unchanged, so it has to mean the same as the
            // LoadAdError constants.
            failure = LoadAdError(error->code, error->message);
        }
        record(failure);
        if (done) {
            done(failure, tags);
        }
    });
}

std::string MobileAds::AdInspectorText() const { return InspectorText(*_network, *_inspectorLog); }

void MobileAds::OpenAdInspector(std::function<void(std::optional<AdInspectorError> error)> onClosed) {
    // Used only for failures to open; it posts before this method returns, so capturing `this` is
    // enough, while the posted task holds only the callback and the error.
    auto report = [this, onClosed](std::optional<AdInspectorError> error) {
        if (onClosed) {
            _network->Worker().Post(0.0, [onClosed, error] { onClosed(error); });
        }
    };
    if (!IsInitialized()) {
        report(AdInspectorError(AdInspectorError::ERROR_CODE_INTERNAL_ERROR, NOT_INITIALIZED));
        return;
    }
    // The flag is set before the page is shown and cleared when it closes, so a second call in
    // between gets the already-open error and leaves the first page alone.
    if (*_inspectorOpen) {
        report(AdInspectorError(AdInspectorError::ERROR_CODE_ALREADY_OPEN, "The ad inspector is already open."));
        return;
    }
    *_inspectorOpen = true;
    TestInspectorSpec spec;
    spec.title = "Ad inspector";
    // Builds the text anew on each call, which lets the page follow loads and shows that end while
    // it is open.
    spec.content = [log = _inspectorLog, network = _network] { return InspectorText(*network, *log); };
    // The page may close after the SDK is gone: it holds only what outlives it.
    std::weak_ptr<SandboxAdNetwork> weakNetwork = _network;
    _environment.Presenter().ShowInspector(std::move(spec), [open = _inspectorOpen, weakNetwork, onClosed] {
        *open = false;
        // The flag is cleared either way, but the callback needs the worker to run on: if the
        // network no longer exists, it is dropped.
        std::shared_ptr<SandboxAdNetwork> network = weakNetwork.lock();
        if (network != nullptr && onClosed) {
            network->Worker().Post(0.0, [onClosed] { onClosed(std::nullopt); });
        }
    });
}

}  // namespace GoogleMobileAds

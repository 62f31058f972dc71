#include "platform/gma/MobileAds.h"

#include "platform/engine/render/Screen.h"
#include "platform/sandbox/SandboxAdNetwork.h"
#include "platform/sandbox/SandboxEnvironment.h"

namespace GoogleMobileAds {

namespace {

constexpr const char* NOT_INITIALIZED = "The Mobile Ads SDK is not initialized.";
constexpr const char* EMPTY_AD_UNIT = "Invalid request: the ad unit ID is empty.";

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

}  // namespace

MobileAds::MobileAds(SandboxEnvironment& environment, const Screen* screen)
    : _environment(environment),
      _defaultScreen(screen == nullptr ? std::make_unique<Screen>() : nullptr),
      _screen(screen != nullptr ? screen : _defaultScreen.get()),
      _network(std::make_shared<SandboxAdNetwork>(environment, SDK_NAME, DISPLAY_NAME)),
      _appState(environment.AppState()),
      _reward(ReadReward(*_network)) {}

MobileAds::~MobileAds() = default;

void MobileAds::SetRequestConfiguration(RequestConfiguration configuration) {
    std::lock_guard lock(_mutex);
    _configuration = std::move(configuration);
}

RequestConfiguration MobileAds::GetRequestConfiguration() const {
    std::lock_guard lock(_mutex);
    return _configuration;
}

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

SandboxRequestTags MobileAds::TagsFor(const AdRequest& request) const {
    RequestConfiguration configuration = GetRequestConfiguration();
    SandboxRequestTags tags;
    tags.hasChildDirectedTag = true;
    tags.childDirected = configuration.TagForChildDirectedTreatmentValue() == TagForChildDirectedTreatment::True;
    tags.maxAdContentRating = request.Extra("max_ad_content_rating").value_or(configuration.MaxAdContentRating());
    tags.nonPersonalised = request.Extra("npa") == std::optional<std::string>("1");
    return tags;
}

void MobileAds::Load(SandboxAdKind kind, const std::string& adUnitId, const AdRequest& request, LoadDone done) {
    SandboxRequestTags tags = TagsFor(request);
    std::optional<LoadAdError> refused;
    if (!IsInitialized()) {
        refused = LoadAdError(LoadAdError::ERROR_CODE_INTERNAL_ERROR, NOT_INITIALIZED);
    } else if (adUnitId.empty()) {
        refused = LoadAdError(LoadAdError::ERROR_CODE_INVALID_REQUEST, EMPTY_AD_UNIT);
    }
    if (refused) {
        _network->Worker().Post(0.0, [done, refused, tags] { done(refused, tags); });
        return;
    }
    _network->Load(kind, [done, tags](std::optional<SandboxError> error) {
        if (error) {
            done(LoadAdError(error->code, error->message), tags);
            return;
        }
        done(std::nullopt, tags);
    });
}

}  // namespace GoogleMobileAds

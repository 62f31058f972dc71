/*
 * Answers each ad request by walking _usedImplementations, whose order is the priority, and taking
 * the first source that is ready. Init starts the house sources at once and the networks after the
 * remote priority answer or its time-out. Pause and Resume keep a set of suspenders per ad kind,
 * and a full-screen ad holds all full-screen kinds from its start to its close. Update runs the
 * interstitial cooldown and the periodic banner choice. Construct must come before Init, which
 * resolves services from the container.
 */
#include "ads/core/AdsService.h"

#include <algorithm>
#include <stdexcept>

#include "ads/core/AdsImplementationsSetBuilder.h"
#include "ads/core/IHouseAdSource.h"
#include "ads/core/IRemotePriorityProcess.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/IAppConfigProvider.h"
#include "app/core/TargetStore.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "util/StringXts.h"

namespace {

// Banner is left out, so an interstitial or rewarded ad does not pause it.
constexpr AdsType FULLSCREEN_KINDS[] = {AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial, AdsType::AppOpen};

std::string KindName(AdsType adsType) { return std::string(EnumName(adsType)); }

// Fills the first {0} only; a text without one comes back unchanged.
std::string Format(std::string text, const std::string& value) {
    std::size_t slot = text.find("{0}");
    if (slot != std::string::npos) {
        text.replace(slot, 3, value);
    }
    return text;
}

}  // namespace

AdsService::AdsService() = default;
AdsService::~AdsService() = default;

void AdsService::Reflect(FieldVisitor& fields) {
    fields.Field("_crossPromoAdsView", _crossPromoAdsView, FieldFlags::Private | FieldFlags::CanBeNull);
}

void AdsService::Construct(DiContainer& diContainer) {
    _diContainer = &diContainer;
    StoreId store = TargetStore::StoreId();
    if (std::find(_mobileStores.begin(), _mobileStores.end(), store) != _mobileStores.end()) {
        const AppConfig& config = diContainer.Resolve<IAppConfigProvider>().AppConfig();
        // A mobile store must have its own entry; without it construction throws instead of
        // running on defaults.
        if (!config.MobileStoreConfigs || !config.MobileStoreConfigs->contains(store)) {
            throw std::runtime_error("AdsService: " + (config.Source.empty() ? "the app configuration" : config.Source) +
                                     " has no MobileStoreConfigs entry for " + std::string(EnumName(store)));
        }
        _mobileStoreConfig = config.MobileStoreConfigs->at(store);
    } else {
        _mobileStoreConfig = MobileStoreConfig{};
        _mobileStoreConfig.BannerCheckDelaySeconds = DEFAULT_BANNER_CHECK_DELAY_SECONDS;
    }
    if (diContainer.HasBinding<Input>()) {
        _input = &diContainer.Resolve<Input>();
    }
    AdsImplementationsSetBuilder builder;
    SetImplementations(builder.Build(_crossPromoAdsView.Get(), diContainer));
}

// Replacing the owned list destroys the former sources, and only _implementations is rebuilt here,
// so this belongs before Init, which fills the other lists with raw pointers to the same objects.
void AdsService::SetImplementations(std::vector<std::unique_ptr<IAdsImplementation>> implementations) {
    _ownedImplementations = std::move(implementations);
    _implementations.clear();
    for (auto& implementation : _ownedImplementations) {
        _implementations.push_back(implementation.get());
    }
}

// A house source is one that also implements IHouseAdSource. The pointer form of dynamic_cast
// gives null instead of throwing when it does not.
bool AdsService::IsRealAd(const IAdsImplementation& implementation) {
    return dynamic_cast<const IHouseAdSource*>(&implementation) == nullptr;
}

int AdsService::SubscribeOnBannerStateUpdated(std::function<void()> handler) {
    return _onBannerStateUpdated.Subscribe(std::move(handler));
}

void AdsService::UnsubscribeOnBannerStateUpdated(int token) { _onBannerStateUpdated.Unsubscribe(token); }

void AdsService::InitImplementation(IAdsImplementation& implementation, const std::vector<AdsType>& adsTypes) {
    implementation.Init(adsTypes);
    implementation.SubscribeAppOpen_OnBeforeShow([this] { AppOpen_BeforeShow(); });
    implementation.SubscribeAppOpen_OnAfterClose([this] { AppOpen_AfterClose(); });
    // Pause and Resume tell only sources that have already started, so one that starts in the
    // middle of an app-open pause has to be given the current state here.
    implementation.SetAppOpen_IsPaused(IsPaused(AdsType::AppOpen));
    _startedImplementations.push_back(&implementation);
}

void AdsService::Init(const std::vector<AdsType>& adsTypes) {
    _initLater.clear();
    for (IAdsImplementation* implementation : _implementations) {
        // Networks wait for the priority answer, while house sources go straight into use and can
        // be shown before it comes.
        if (IsRealAd(*implementation)) {
            _initLater.push_back(implementation);
            continue;
        }
        InitImplementation(*implementation, adsTypes);
        _usedImplementations.push_back(implementation);
    }
    // Banners begin paused under the general permission, which ShowBanners lifts. Before this line
    // there is nothing to lift, and ShowBanners would only log an error.
    Pause(AdsType::Banner, &_bannerGeneralPermission);
    Component& corPlayer = _diContainer->Resolve<GlobalCoroutinePlayer>();
    _alreadyInitialised = false;
    if (!_diContainer->HasBinding<IRemotePriorityProcess>()) {
        Log::Warning("AdsService: no remote priority process is bound; no network source is used in this run");
        _unusedImplementations = _initLater;
        return;
    }
    // The callbacks hold their own copy of adsTypes, because they may run after Init has returned
    // and the caller's vector is gone.
    _diContainer->Resolve<IRemotePriorityProcess>().Process(
        _initLater, corPlayer, [this, adsTypes] { OnRemotePriorityTimeOut(adsTypes); },
        [this, adsTypes](RemotePriorityResult result) { OnRemotePriorityFinished(adsTypes, std::move(result)); });
}

void AdsService::OnRemotePriorityTimeOut(const std::vector<AdsType>& adsTypes) {
    // The networks start loading without an order, so they stay out of _usedImplementations and
    // cannot be picked until the priority result arrives.
    for (IAdsImplementation* implementation : _initLater) {
        InitImplementation(*implementation, adsTypes);
    }
    _alreadyInitialised = true;
}

void AdsService::OnRemotePriorityFinished(const std::vector<AdsType>& adsTypes, RemotePriorityResult result) {
    Log::Info("RemotePriority.Process DONE");
    _unusedImplementations = std::move(result.removed);
    // After a time-out the sources are already running, and Init may be called at most once on
    // each.
    if (!_alreadyInitialised) {
        for (IAdsImplementation* implementation : result.used) {
            InitImplementation(*implementation, adsTypes);
        }
    } else {
        // Started at the time-out but left out by the file: never used, so no later pause reaches
        // them and an app-open ad of one could cover another network's ad. Stop them here.
        for (IAdsImplementation* implementation : _unusedImplementations) {
            implementation->SetAppOpen_IsPaused(true);
            implementation->Dispose();
            // Taken off the started list so that a later Resume of AppOpen does not lift the pause
            // just set.
            std::erase(_startedImplementations, implementation);
        }
    }
    // Networks go in front of the house sources in the order of the result, so a house ad is
    // picked only when no network is ready. Two networks and one house source get priorities 3, 2
    // and 1.
    _usedImplementations.insert(_usedImplementations.begin(), result.used.begin(), result.used.end());
}

int AdsService::GetPriority(const IAdsImplementation* implementation) const {
    if (implementation == nullptr) {
        throw std::logic_error("Can't get priority of null implemenation.");
    }
    auto found = std::find(_usedImplementations.begin(), _usedImplementations.end(), implementation);
    if (found == _usedImplementations.end()) {
        throw std::logic_error("Implementation '" + implementation->ImplId() + "' is not in used!");
    }
    // Size minus index, so the last used source still gets 1. That leaves 0 free to mean "no
    // source" in CheckAndSelectBannerByPriority.
    return static_cast<int>(_usedImplementations.size()) - static_cast<int>(found - _usedImplementations.begin());
}

IAdsImplementation* AdsService::FirstReady(AdsType adsType) const {
    for (IAdsImplementation* implementation : _usedImplementations) {
        if (implementation->IsReadyForShow(adsType)) {
            return implementation;
        }
    }
    return nullptr;
}

void AdsService::ShowInterstitial(CloseCallback closeCallback) {
    // Each early exit below runs the callback before this method returns, so a caller that waits
    // for it can go on without an ad.
    if (IsPaused(AdsType::Interstitial)) {
        if (closeCallback) {
            closeCallback();
        }
        return;
    }
    if (_interstitialTimer > 0.0f) {
        Log::Info(Format("Trying to show Interstitial Ads, but he in a rest. Cooldown ({0}).",
                         std::to_string(static_cast<int>(_interstitialTimer))));
        if (closeCallback) {
            closeCallback();
        }
        return;
    }
    IAdsImplementation* ready = FirstReady(AdsType::Interstitial);
    if (ready == nullptr) {
        if (closeCallback) {
            closeCallback();
        }
        return;
    }
    // The cooldown starts here, before the ad shows, and not at its close. A request that was
    // refused or found no ready source does not restart it.
    _interstitialTimer = static_cast<float>(_mobileStoreConfig.InterstitialColdownSeconds);
    // The pauses must be in place before the source is called: if it reported the close from
    // inside the show call, PrepareForFullscreenAdEnd would need them there to lift.
    PrepareForFullscreenAdStart();
    ready->ShowInterstitial([this, closeCallback = std::move(closeCallback)] {
        PrepareForFullscreenAdEnd();
        if (closeCallback) {
            closeCallback();
        }
    });
}

void AdsService::ShowReward(RewardCallback closeCallback) { ShowRewarded(AdsType::Reward, std::move(closeCallback)); }

void AdsService::ShowRewardedInterstitial(RewardCallback closeCallback) {
    ShowRewarded(AdsType::RewardedInterstitial, std::move(closeCallback));
}

void AdsService::ShowRewarded(AdsType adsType, RewardCallback closeCallback) {
    // A paused kind and a missing source are treated alike: the caller gets false at once, and
    // neither sound nor pauses change.
    IAdsImplementation* ready = IsPaused(adsType) ? nullptr : FirstReady(adsType);
    if (ready == nullptr) {
        if (closeCallback) {
            closeCallback(false);
        }
        return;
    }
    PrepareForFullscreenAdStart();
    auto onClose = [this, closeCallback = std::move(closeCallback)](bool rewarded) {
        // Pauses and sound are restored before the callback, so a caller that asks for another ad
        // inside it is not refused because of this one.
        PrepareForFullscreenAdEnd();
        if (closeCallback) {
            closeCallback(rewarded);
        }
    };
    if (adsType == AdsType::Reward) {
        ready->ShowReward(std::move(onClose));
    } else {
        ready->ShowRewardedInterstitial(std::move(onClose));
    }
}

void AdsService::GameSoundToggle(bool enabled) {
    AudioListener::SetPause(!enabled);
    Log::Info(enabled ? "AudioListener.pause = FALSE;" : "AudioListener.pause = TRUE;");
}

// The hold uses one suspender of its own, so the matching end removes just that hold. If the game
// had paused Interstitial itself, that kind stays paused after the ad closes.
void AdsService::PrepareForFullscreenAdStart() {
    _isAnyFullscreenAdsShowing = true;
    GameSoundToggle(false);
    for (AdsType kind : FULLSCREEN_KINDS) {
        Pause(kind, &_otherFullscreenAdIsShowingNow);
    }
}

void AdsService::PrepareForFullscreenAdEnd() {
    _isAnyFullscreenAdsShowing = false;
    GameSoundToggle(true);
    for (AdsType kind : FULLSCREEN_KINDS) {
        Resume(kind, &_otherFullscreenAdIsShowingNow);
    }
}

void AdsService::ShowBanners() { Resume(AdsType::Banner, &_bannerGeneralPermission); }

void AdsService::HideBanners() { Pause(AdsType::Banner, &_bannerGeneralPermission); }

// A kind is paused while it has an entry in _paused, and only the first suspender acts on the
// sources or the banner. A repeat by the same suspender is logged and not counted, so one Resume
// undoes it.
void AdsService::Pause(AdsType adsType, const void* suspender) {
    auto entry = _paused.find(adsType);
    if (entry != _paused.end()) {
        if (!entry->second.insert(suspender).second) {
            Log::Info(Format("AdsService can't pause '{0}'. Because it's alredy paused by this suspender!", KindName(adsType)));
        }
        return;
    }
    _paused[adsType] = {suspender};
    if (adsType == AdsType::AppOpen) {
        SetAppOpenPausedOnStarted(true);
    } else if (adsType == AdsType::Banner) {
        StringXts::LogEditor("PauseBanners");
        HideBanners_Factualy();
    }
}

// The kind comes back only when its last suspender leaves. If HideBanners is followed by an
// app-open ad, Banner has two suspenders; closing the ad leaves one, and the banner stays hidden.
void AdsService::Resume(AdsType adsType, const void* suspender) {
    auto entry = _paused.find(adsType);
    if (entry == _paused.end()) {
        Log::Error(Format("AdsService can't resume '{0}'. Because it's not paused earlier.", KindName(adsType)));
        return;
    }
    if (entry->second.erase(suspender) == 0) {
        Log::Info(Format("AdsService can't resume '{0}'. Because it's not paused earlier by this suspender.", KindName(adsType)));
    }
    // A suspender that never paused this kind also ends up here: entries are erased as soon as
    // their set empties, so a set that lost nothing still has a member.
    if (!entry->second.empty()) {
        return;
    }
    // Erased before the banner is shown, because IsPaused looks for the entry and a listener of
    // the banner event may ask it.
    _paused.erase(entry);
    if (adsType == AdsType::AppOpen) {
        SetAppOpenPausedOnStarted(false);
    } else if (adsType == AdsType::Banner) {
        StringXts::LogEditor("ResumeBanners");
        ShowBanners_Factualy();
    }
}

void AdsService::SetAppOpenPausedOnStarted(bool paused) {
    for (IAdsImplementation* implementation : _startedImplementations) {
        implementation->SetAppOpen_IsPaused(paused);
    }
}

void AdsService::ShowBanners_Factualy() {
    if (_isBannerShowedFactualy) {
        return;
    }
    IAdsImplementation* ready = FirstReady(AdsType::Banner);
    if (ready == nullptr) {
        return;
    }
    ready->ShowBanner();
    // Set once a source has been told to show, so a repeated call neither shows again nor raises
    // the event.
    _isBannerShowedFactualy = true;
    _onBannerStateUpdated.Invoke();
}

void AdsService::HideBanners_Factualy() {
    if (!_isBannerShowedFactualy) {
        return;
    }
    // Asks every used source instead of remembering the one shown, since the periodic check may
    // have moved the banner to another.
    for (IAdsImplementation* implementation : _usedImplementations) {
        if (implementation->IsExecutionNow(AdsType::Banner)) {
            implementation->HideBanner();
        }
    }
    _isBannerShowedFactualy = false;
    _onBannerStateUpdated.Invoke();
}

// Moves a visible banner to a better source that has become ready. With priorities 3, 2 and 1 and
// the second source showing, the first one becoming ready gives 3 against 2 and the banner moves;
// if the second is still the best, 2 against 2 changes nothing.
void AdsService::CheckAndSelectBannerByPriority() {
    if (!_isBannerShowedFactualy) {
        return;
    }
    IAdsImplementation* current = nullptr;
    for (IAdsImplementation* implementation : _usedImplementations) {
        if (implementation->IsExecutionNow(AdsType::Banner)) {
            current = implementation;
            break;
        }
    }
    IAdsImplementation* best = FirstReady(AdsType::Banner);
    // No running banner counts as 0, so any ready source beats it; with no ready source either, 0
    // against 0 leaves things alone.
    int currentPriority = current != nullptr ? GetPriority(current) : 0;
    int bestPriority = best != nullptr ? GetPriority(best) : 0;
    if (bestPriority <= currentPriority) {
        return;
    }
    // The old banner is hidden before the new one shows, because two at a time would make
    // GetBannerSize log an error.
    for (IAdsImplementation* implementation : _usedImplementations) {
        if (implementation->IsExecutionNow(AdsType::Banner)) {
            implementation->HideBanner();
        }
    }
    best->ShowBanner();
    _onBannerStateUpdated.Invoke();
}

BannerSize AdsService::GetBannerSize() const {
    std::vector<IAdsImplementation*> showing;
    for (IAdsImplementation* implementation : _usedImplementations) {
        if (implementation->IsExecutionNow(AdsType::Banner)) {
            showing.push_back(implementation);
        }
    }
    if (showing.empty()) {
        return {};
    }
    if (showing.size() > 1) {
        Log::Error("You have many banners in on time? This is not good!");
    }
    // The loop follows the priority order, so if several show, the size is that of the highest
    // one.
    return showing.front()->GetBannerSize();
}

// Looks at the sources alone and ignores pauses and the cooldown, so ShowInterstitial may still
// refuse after this returns true.
bool AdsService::IsReadyForShow(AdsType adsType) const { return FirstReady(adsType) != nullptr; }

bool AdsService::IsReadyForShow_RealAd(AdsType adsType) const {
    return std::any_of(_usedImplementations.begin(), _usedImplementations.end(), [adsType](IAdsImplementation* implementation) {
        return IsRealAd(*implementation) && implementation->IsReadyForShow(adsType);
    });
}

bool AdsService::IsAnyFullscreenAdsShowing() const {
    // The flag covers ads announced through PrepareForFullscreenAdStart; the sources are asked as
    // well about a running app-open ad.
    return _isAnyFullscreenAdsShowing ||
           std::any_of(_usedImplementations.begin(), _usedImplementations.end(),
                       [](IAdsImplementation* implementation) { return implementation->IsExecutionNow(AdsType::AppOpen); });
}

void AdsService::AppOpen_BeforeShow() {
    // The banner is held under a suspender of its own, so a HideBanners call made during the ad
    // still counts after it closes.
    Pause(AdsType::Banner, &_appOpenShowingNow);
    PrepareForFullscreenAdStart();
}

void AdsService::AppOpen_AfterClose() {
    Resume(AdsType::Banner, &_appOpenShowingNow);
    PrepareForFullscreenAdEnd();
}

void AdsService::Update() {
    const Time& time = GetTime();
    // Unscaled time lets the cooldown run on while the game's time scale is 0; the banner timer
    // below uses scaled time and stands still then.
    if (_interstitialTimer >= 0.0f) {
        _interstitialTimer -= time.UnscaledDeltaTime();
    }
    // The timer starts at 0, so the first check comes as soon as it has dropped below zero; after
    // that each check reloads the configured delay.
    if (_checkBannerTimer >= 0.0f) {
        _checkBannerTimer -= time.DeltaTime();
    } else {
        _checkBannerTimer = static_cast<float>(_mobileStoreConfig.BannerCheckDelaySeconds);
        CheckAndSelectBannerByPriority();
    }
#ifndef NDEBUG
    if (_input != nullptr && _input->GetKeyDown(KeyCode::B)) {
        // The key lifts only its own pause: while HideBanners holds the banner, a press logs a
        // message and changes nothing.
        if (IsPaused(AdsType::Banner)) {
            Resume(AdsType::Banner, &_debugBannerKey);
        } else {
            Pause(AdsType::Banner, &_debugBannerKey);
        }
    }
#endif
}

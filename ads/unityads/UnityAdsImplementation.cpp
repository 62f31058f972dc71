/*
 * Takes the adapter from Init to units that can load ads, then forwards show and hide calls to
 * them. Init resolves the main-thread services and waits for the internet; Continue picks the
 * units and InitUnityAds starts the SDK. The listener's report and the CorWaitInit poll then race
 * to OnInitializationComplete, and the first to arrive runs the stored finish action that
 * initializes the units. The static start state is shared by all adapters in the process, while
 * the report gate belongs to one adapter and keeps late reports from reaching it after
 * destruction.
 */
#include "ads/unityads/UnityAdsImplementation.h"

#include <algorithm>
#include <stdexcept>

#include "ads/core/CurrentStoreConfig.h"
#include "ads/core/InternetWait.h"
#include "ads/unityads/UnityAdsBanner.h"
#include "ads/unityads/UnityAdsInterstitial.h"
#include "ads/unityads/UnityAdsReward.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/IAppConfigProvider.h"
#include "app/core/IMainThreadExecutor.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/services/IReachability.h"
#include "platform/unityads/UnityAdsSdk.h"

// Hands the SDK's start reports to the main thread, while the adapter lives.
class UnityAdsImplementation::InitListener final : public IUnityAdsInitializationListener {
public:
    InitListener(UnityAdsImplementation& owner, std::shared_ptr<ReportGate> gate) : _owner(owner), _gate(std::move(gate)) {}

    void OnInitializationComplete() override {
        _gate->Run([this] { Post([](UnityAdsImplementation& owner) { owner.OnInitializationComplete(); }); });
    }
    void OnInitializationFailed(UnityAdsInitializationError error, const std::string& message) override {
        // The inner action copies error and message because it runs later on the main thread, when
        // the reference the SDK passed in may no longer be valid.
        _gate->Run(
            [&] { Post([error, message](UnityAdsImplementation& owner) { owner.OnInitializationFailed(error, message); }); });
    }

private:
    void Post(std::function<void(UnityAdsImplementation&)> action) {
        // The executor is null until Init resolves it, so a report that comes earlier is dropped.
        if (_owner._mainThreadExecutor == nullptr) {
            return;
        }
        // The gate is tested again when the action runs, because the adapter can be destroyed
        // between posting and running. The action shares ownership of the gate, so that test needs
        // nothing from the adapter itself.
        _owner._mainThreadExecutor->ExecuteInMainThread([gate = _gate, owner = &_owner, action = std::move(action)] {
            if (gate->IsOpen()) {
                action(*owner);
            }
        });
    }

    UnityAdsImplementation& _owner;  // valid while the gate is open
    std::shared_ptr<ReportGate> _gate;
};

// Members are built in the order the header declares them, not the order listed here: _sdk comes
// before the units that take it, and _reports before the listener that copies it. Keep that order
// when moving fields.
UnityAdsImplementation::UnityAdsImplementation(DiContainer& diContainer)
    : ANetworkAdsImplementation(IMPL_ID),
      _diContainer(diContainer),
      _sdk(diContainer.Resolve<UnityAdsSdk>()),
      _interstitial(std::make_unique<UnityAdsInterstitial>(_sdk)),
      _banner(
          std::make_unique<UnityAdsBanner>(_sdk, diContainer.HasBinding<Screen>() ? &diContainer.Resolve<Screen>() : nullptr)),
      _reward(std::make_unique<UnityAdsReward>(_sdk)),
      _appConfig(diContainer.Resolve<IAppConfigProvider>().AppConfig()),
      _initListener(std::make_shared<InitListener>(*this, _reports)) {}

UnityAdsImplementation::~UnityAdsImplementation() {
    // Closed first, so that start reports already queued for the main thread find the gate shut
    // and leave this object alone.
    _reports->Close();
    for (BaseAdScript* unit : std::vector<BaseAdScript*>{_interstitial.get(), _reward.get(), _banner.get()}) {
        unit->StopReports();
    }
    // Both routines use this object, so they must not run on after it. The player is looked up
    // through its Ref because it may already be gone.
    if (Component* player = _globalCoroutinePlayer.Get()) {
        player->StopCoroutine(_cor_waitForInternet);
        player->StopCoroutine(_cor_waitInit);
    }
}

// The version is asked for until the SDK gives a non-empty one, which is then kept for later
// calls.
std::string UnityAdsImplementation::Description() const {
    if (_version_val.empty()) {
        _version_val = _sdk.Version();
    }
    return "Standalone " + _version_val;
}

// Without a player nothing starts and the handle keeps its value. A routine that ends inside
// StartCoroutine clears its handle before this assignment overwrites it, which is why both callers
// look at their flag afterwards and clear the handle again.
void UnityAdsImplementation::Start(Routine routine, RoutineHandle& handle) {
    if (Component* player = _globalCoroutinePlayer.Get()) {
        handle = player->StartCoroutine(std::move(routine));
    }
}

void UnityAdsImplementation::Init(const std::vector<AdsType>& adsTypes) {
    _globalCoroutinePlayer = &_diContainer.Resolve<GlobalCoroutinePlayer>();
    _mainThreadExecutor = &_diContainer.Resolve<IMainThreadExecutor>();
    _reachability = _diContainer.HasBinding<IReachability>() ? &_diContainer.Resolve<IReachability>() : nullptr;
    // A call made during the wait refreshes the services above but starts no second wait, and its
    // adsTypes are ignored in favour of the first call's.
    if (_waitingForInternet) {
        return;
    }
    // Set before Start, since the wait may end inside that call and clear the flag; setting it
    // afterwards would leave it stuck at true.
    _waitingForInternet = true;
    Start(InternetWait::CorWaitForInternet(_reachability,
                                           [this, adsTypes] {
                                               // The wait's flag and handle are reset before
                                               // Continue, which can throw, so a failed start does
                                               // not look like a wait still in progress.
                                               _waitingForInternet = false;
                                               _cor_waitForInternet = {};
                                               Continue(adsTypes);
                                           }),
          _cor_waitForInternet);
    if (!_waitingForInternet) {
        _cor_waitForInternet = {};
    }
}

void UnityAdsImplementation::Continue(const std::vector<AdsType>& adsTypes) {
    // Checked before the units are chosen, so a second start leaves the first one's units in place.
    if (_state != InitState::NotStarted) {
        throw std::logic_error("UnityAds init error!");
    }
    Log::Info("UnityAdsImplementation Init");
    SelectUnits(adsTypes, {_interstitial.get(), _reward.get(), _banner.get()});
    // The units are initialized from the finish action, so they get no Init before the SDK is
    // ready.
    InitUnityAds([this] { InitUnits(*_globalCoroutinePlayer.Get(), *_mainThreadExecutor, _appConfig); });
}

void UnityAdsImplementation::InitUnityAds(std::function<void()> onFinish) {
    // Tested here as well as in Continue because this method is public and can be called directly.
    if (_state != InitState::NotStarted) {
        throw std::logic_error("UnityAds init error!");
    }
    // Moved on before the SDK is touched, so a second start throws even while the first is
    // unfinished.
    _state = InitState::Started;
    _onFinish = std::move(onFinish);
    MobileStoreConfig store = CurrentStoreConfig::Of(_appConfig);
    if (store.UnityAds_useChildDirectedTreatment) {
        // Set before the start so that no request, the start's own included, goes out untagged.
        _sdk.SetMetaData(UnityAdsSdk::PRIVACY_CATEGORY, UnityAdsSdk::MODE_KEY, UnityAdsSdk::MODE_APP);
        _sdk.SetMetaData(UnityAdsSdk::USER_CATEGORY, UnityAdsSdk::NON_BEHAVIOURAL_KEY, "true");
    }
    _sdk.Initialize(store.UnityAds_gameId, store.UnityAds_useTestMode, _initListener);
    if (!_pollingInit) {
        _pollingInit = true;
        Start(CorWaitInit(), _cor_waitInit);
        if (!_pollingInit) {
            _cor_waitInit = {};
        }
    }
}

// The test comes before the first wait, so an SDK that is already initialized completes without
// losing a frame.
Routine UnityAdsImplementation::CorWaitInit() {
    while (!_sdk.IsInitialized()) {
        co_await NextFrame{};
    }
    // Cleared before completion is handled; otherwise OnInitializationComplete would try to stop
    // the very routine that is calling it.
    _pollingInit = false;
    _cor_waitInit = {};
    OnInitializationComplete();
}

void UnityAdsImplementation::OnInitializationComplete() {
    // The listener and the poll can both get here; the later one returns, so the finish action
    // runs once.
    if (_isInitedAready) {
        return;
    }
    Log::Info("Unity Ads initialization complete.");
    _state = InitState::Finished;
    _isInitedAready = true;
    // Reached with the flag still set when the listener's report won, so the poll is stopped here.
    if (_pollingInit) {
        if (Component* player = _globalCoroutinePlayer.Get()) {
            player->StopCoroutine(_cor_waitInit);
        }
        _pollingInit = false;
        _cor_waitInit = {};
    }
    if (_onFinish) {
        _onFinish();
    }
}

// A failure is logged and changes no state: the poll goes on, and an SDK that becomes ready later
// still completes the start.
void UnityAdsImplementation::OnInitializationFailed(UnityAdsInitializationError error, const std::string& message) {
    Log::Warning("Unity Ads Initialization Failed: " + std::string(UnityAdsInitializationErrorName(error)) + " - " + message);
}

void UnityAdsImplementation::ShowReward(RewardCallback closeCallback) { _reward->Show(std::move(closeCallback)); }

void UnityAdsImplementation::ShowInterstitial(CloseCallback closeCallback) { _interstitial->Show(std::move(closeCallback)); }

void UnityAdsImplementation::ShowBanner() { _banner->Show(); }

void UnityAdsImplementation::HideBanner() { _banner->Hide(); }

BannerSize UnityAdsImplementation::GetBannerSize() const { return _banner->GetBannerSize(); }

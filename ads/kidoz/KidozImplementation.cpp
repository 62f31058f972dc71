/*
 * Starts the Kidoz SDK and forwards show and hide calls to the three ad units. Init waits for the
 * internet, Continue chooses the units, and InitKidoz subscribes to the init events before
 * starting the SDK; the success event then runs the stored callback, which initialises the units.
 * The init events cross to the main thread through a shared gate, which the destructor closes
 * first. The start state is static, so all instances share it.
 */
#include "ads/kidoz/KidozImplementation.h"

#include <stdexcept>

#include "ads/core/CurrentStoreConfig.h"
#include "ads/core/InternetWait.h"
#include "ads/kidoz/KidozBanner.h"
#include "ads/kidoz/KidozInterstitial.h"
#include "ads/kidoz/KidozReward.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/IAppConfigProvider.h"
#include "app/core/IMainThreadExecutor.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/services/IReachability.h"
#include "platform/kidoz/KidozSdk.h"

// The units take _sdk, which is declared before them and so is bound first.
KidozImplementation::KidozImplementation(DiContainer& diContainer)
    : ANetworkAdsImplementation(IMPL_ID),
      _diContainer(diContainer),
      _sdk(diContainer.Resolve<KidozSdk>()),
      _banner(std::make_unique<KidozBanner>(_sdk, diContainer.HasBinding<Screen>() ? &diContainer.Resolve<Screen>() : nullptr)),
      _interstitial(std::make_unique<KidozInterstitial>(_sdk)),
      _reward(std::make_unique<KidozReward>(_sdk)),
      _appConfig(diContainer.Resolve<IAppConfigProvider>().AppConfig()) {}

KidozImplementation::~KidozImplementation() {
    _reports->Close();
    for (int token : _initTokens) {
        _sdk.Unsubscribe(token);
    }
    // All three units go silent before the first of them is destroyed.
    for (BaseAdScript* unit : std::vector<BaseAdScript*>{_interstitial.get(), _reward.get(), _banner.get()}) {
        unit->StopReports();
    }
    if (Component* player = _globalCoroutinePlayer.Get()) {
        player->StopCoroutine(_cor_waitForInternet);
    }
}

void KidozImplementation::Init(const std::vector<AdsType>& adsTypes) {
    _globalCoroutinePlayer = &_diContainer.Resolve<GlobalCoroutinePlayer>();
    _mainThreadExecutor = &_diContainer.Resolve<IMainThreadExecutor>();
    _reachability = _diContainer.HasBinding<IReachability>() ? &_diContainer.Resolve<IReachability>() : nullptr;
    // A repeated Init during the wait is dropped, and the first call's adsTypes are kept. After
    // the wait it reaches Continue, which throws once the SDK was started.
    if (_waitingForInternet) {
        return;
    }
    _waitingForInternet = true;
    RoutineHandle handle =
        _globalCoroutinePlayer.Get()->StartCoroutine(InternetWait::CorWaitForInternet(_reachability, [this, adsTypes] {
            _waitingForInternet = false;
            _cor_waitForInternet = {};
            Continue(adsTypes);
        }));
    // If the callback already ran inside StartCoroutine, the flag is false again and the handle of
    // a finished wait is not stored.
    if (_waitingForInternet) {
        _cor_waitForInternet = handle;
    }
}

void KidozImplementation::Continue(const std::vector<AdsType>& adsTypes) {
    // Checked before the units are chosen, so a second start leaves the first one's units in place.
    if (_state != InitState::NotStarted) {
        throw std::logic_error("Kidoz init error!");
    }
    Log::Info("KidozImplementation Init");
    SelectUnits(adsTypes, {_interstitial.get(), _reward.get(), _banner.get()});
    InitKidoz([this] { InitUnits(*_globalCoroutinePlayer.Get(), *_mainThreadExecutor, _appConfig); });
}

int KidozImplementation::SubscribeInit(KidozEvent event, std::function<void(KidozImplementation&, const std::string&)> handler) {
    // The SDK reports on its own thread; the handling, which starts the units, belongs on the main one.
    return _sdk.Subscribe(event, [gate = _reports, owner = this, handler](const std::string& value) {
        gate->Run([&] {
            // Null when InitKidoz was called without Init; the report is then dropped.
            if (owner->_mainThreadExecutor == nullptr) {
                return;
            }
            owner->_mainThreadExecutor->ExecuteInMainThread([gate, owner, handler, value] {
                // The gate can close between queueing and running, so it is asked again before
                // owner is touched. The captured shared_ptr keeps the gate itself alive.
                if (gate->IsOpen()) {
                    handler(*owner, value);
                }
            });
        });
    });
}

void KidozImplementation::InitKidoz(std::function<void()> onFinish) {
    if (_state != InitState::NotStarted) {
        throw std::logic_error("Kidoz init error!");
    }
    // Set before the SDK is called, so a second start is refused while the first is still in
    // progress.
    _state = InitState::Started;
    _onFinish = std::move(onFinish);
    _initTokens.push_back(SubscribeInit(KidozEvent::InitSuccess,
                                        [](KidozImplementation& owner, const std::string& value) { owner.OnInitSucces(value); }));
    _initTokens.push_back(SubscribeInit(
        KidozEvent::InitError, [](KidozImplementation& owner, const std::string& message) { owner.OnInitError(message); }));
    MobileStoreConfig store = CurrentStoreConfig::Of(_appConfig);
    _sdk.Init(store.Kidoz_publisherId, store.Kidoz_securityToken);
}

void KidozImplementation::OnInitSucces(const std::string& value) {
    // A repeated success event must not run _onFinish, and so the units' Init, twice.
    if (_isInitedAready) {
        return;
    }
    Log::Info("Kidoz initialization complete. ('" + value + "')");
    _state = InitState::Finished;
    _isInitedAready = true;
    if (_onFinish) {
        _onFinish();
    }
}

// Leaves the state at Started and _onFinish uncalled, so the units stay uninitialised unless a
// success event follows.
void KidozImplementation::OnInitError(const std::string& message) { Log::Warning("Kidoz Initialization Failed: " + message); }

void KidozImplementation::ShowReward(RewardCallback closeCallback) { _reward->Show(std::move(closeCallback)); }

void KidozImplementation::ShowInterstitial(CloseCallback closeCallback) { _interstitial->Show(std::move(closeCallback)); }

void KidozImplementation::ShowBanner() { _banner->Show(); }

void KidozImplementation::HideBanner() { _banner->Hide(); }

BannerSize KidozImplementation::GetBannerSize() const { return _banner->GetBannerSize(); }

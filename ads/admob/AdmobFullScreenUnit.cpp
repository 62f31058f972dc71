/*
 * Runs the life of a full-screen ad: load, hold, show, report the close, destroy and load again
 * after a delay. Init starts LoadAd, whose result reaches OnLoadResult on the main thread; there
 * the ad is kept and its callbacks are subscribed under a new serial. A derived unit starts a show
 * through BeginShow, and ReportClose ends it, including when the ad fails to open or runs into the
 * watchdog. The serial changes whenever an ad is taken or dropped, which is how Post recognises
 * reports of an earlier ad.
 */
#include "ads/admob/AdmobFullScreenUnit.h"

#include "ads/admob/AdmobRequestCreator.h"
#include "app/core/AppConfig.h"
#include "app/core/IMainThreadExecutor.h"
#include "app/core/TargetStore.h"
#include "platform/engine/core/Log.h"

AdmobFullScreenUnit::AdmobFullScreenUnit(AdsType adsType, GoogleMobileAds::MobileAds* sdk) : BaseAdScript(adsType), _sdk(sdk) {}

AdmobFullScreenUnit::~AdmobFullScreenUnit() {
    StopCoroutine(_reload);
    StopCoroutine(_watchdog);
    DestroyAd();
}

void AdmobFullScreenUnit::Init(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor, const AppConfig& appConfig) {
    if (appConfig.MobileStoreConfigs && appConfig.MobileStoreConfigs->contains(TargetStore::StoreId())) {
        _mobileStoreConfig = appConfig.MobileStoreConfigs->at(TargetStore::StoreId());
    }
    SetScriptName(UnitName());
    ScriptLog("Init");
    SetCoroutinePlayer(coroutinePlayer);
    SetMaintThreadExecutor(mainThreadExecutor);
    _initialized = true;
    // Comes last because LoadAd copies the executor pointer into its callback, and Post drops the
    // result if that pointer is null.
    LoadAd();
}

// _showPending is set from BeginShow to ReportClose, whereas _isShowing waits for OnOpened, so a
// second show is refused even before the ad appears.
bool AdmobFullScreenUnit::IsReadyToShow() const { return _ad != nullptr && !_showPending && _ad->CanShowAd(); }

void AdmobFullScreenUnit::Post(IMainThreadExecutor* executor, const std::weak_ptr<AdmobFullScreenUnit*>& life, int serial,
                               UnitAction action) {
    if (executor == nullptr) {
        return;
    }
    executor->ExecuteInMainThread([life, serial, action = std::move(action)] {
        std::shared_ptr<AdmobFullScreenUnit*> unit = life.lock();
        // Serial 0 asks for no particular ad; held ads are numbered from 1, so it does not name
        // one.
        if (unit != nullptr && (serial == 0 || (*unit)->_serial == serial)) {
            action(**unit);
        }
    });
}

void AdmobFullScreenUnit::LoadAd() {
    ScriptLog("LoadAd");
    if (_sdk == nullptr) {
        return;
    }
    IMainThreadExecutor* executor = _mainThreadExecutor;
    std::weak_ptr<AdmobFullScreenUnit*> life = _life;
    RequestLoad(
        *_sdk, AdmobRequestCreator::Inst().CreateAdRequest(_mobileStoreConfig),
        [executor, life](std::shared_ptr<GoogleMobileAds::FullScreenAd> ad, std::optional<GoogleMobileAds::LoadAdError> error) {
            std::string message = error ? error->GetMessage() : "null";
            // The new ad has no serial yet, so the result is checked against life alone.
            Post(executor, life, 0, [ad = std::move(ad), message](AdmobFullScreenUnit& unit) { unit.OnLoadResult(ad, message); });
        });
}

void AdmobFullScreenUnit::OnLoadResult(std::shared_ptr<GoogleMobileAds::FullScreenAd> ad, const std::string& message) {
    if (ad == nullptr) {
        ScriptLog(LoadFailLine(message));
        DestroyAd();
        RequestNewAdAfter(WaitAfterError());
        return;
    }
    ScriptLog("OnLoaded");
    DestroyAd();  // a load result never arrives while an ad is held; if it did, the newer one wins
    _ad = std::move(ad);
    // DestroyAd counts too: the first ad has serial 1, its removal makes it 2 and the next ad has
    // 3, so a late close report of the first finds no match.
    ++_serial;
    SubscribeOpeningCallbacks();
}

void AdmobFullScreenUnit::SubscribeOpeningCallbacks() {
    IMainThreadExecutor* executor = _mainThreadExecutor;
    std::weak_ptr<AdmobFullScreenUnit*> life = _life;
    int serial = _serial;
    _openedToken = _ad->OnAdFullScreenContentOpened().Subscribe(
        [executor, life, serial] { Post(executor, life, serial, [](AdmobFullScreenUnit& unit) { unit.OnOpened(); }); });
    _failedToken = _ad->OnAdFullScreenContentFailed().Subscribe([executor, life, serial](GoogleMobileAds::AdError error) {
        std::string message = error.GetMessage();
        Post(executor, life, serial, [message](AdmobFullScreenUnit& unit) { unit.OnFailedToOpen(message); });
    });
    _closedToken = _ad->OnAdFullScreenContentClosed().Subscribe(
        [executor, life, serial] { Post(executor, life, serial, [](AdmobFullScreenUnit& unit) { unit.OnClosed(); }); });
}

void AdmobFullScreenUnit::UnSubscribeOpeningCallbacks() {
    _ad->OnAdFullScreenContentOpened().Unsubscribe(_openedToken);
    _ad->OnAdFullScreenContentFailed().Unsubscribe(_failedToken);
    _ad->OnAdFullScreenContentClosed().Unsubscribe(_closedToken);
}

// Captures the serial at the time of the call, so the handler has to be made while the ad to be
// shown is held.
std::function<void(GoogleMobileAds::Reward)> AdmobFullScreenUnit::RewardHandler() {
    IMainThreadExecutor* executor = _mainThreadExecutor;
    std::weak_ptr<AdmobFullScreenUnit*> life = _life;
    int serial = _serial;
    return [executor, life, serial](GoogleMobileAds::Reward) {
        Post(executor, life, serial, [](AdmobFullScreenUnit& unit) { unit.OnEarnedReward(); });
    };
}

void AdmobFullScreenUnit::BeginShow(std::function<void(bool rewarded)> onClose) {
    ScriptLog("Show");
    _onClose = std::move(onClose);
    _showPending = true;
    std::weak_ptr<AdmobFullScreenUnit*> life = _life;
    StopWatchdog();
    _watchdog = Wait(SHOW_WATCHDOG_SECONDS, [life] {
        // Clearing the handle first keeps ReportClose from stopping the very routine that is
        // running this.
        if (std::shared_ptr<AdmobFullScreenUnit*> unit = life.lock()) {
            (*unit)->_watchdog = {};
            (*unit)->OnShowTimedOut();
        }
    });
    ShowSdkAd();
}

void AdmobFullScreenUnit::StopWatchdog() {
    if (_watchdog.IsValid()) {
        StopCoroutine(_watchdog);
        _watchdog = {};
    }
}

void AdmobFullScreenUnit::ReportClose(bool rewarded) {
    StopWatchdog();
    _isShowing = false;
    _showPending = false;
    // Emptied before the call, so a repeated report finds nothing, and a callback stored by a new
    // show is not wiped afterwards.
    std::function<void(bool)> onClose = std::exchange(_onClose, nullptr);
    if (onClose) {
        onClose(rewarded);
    }
}

void AdmobFullScreenUnit::OnOpened() {
    ScriptLog("OnOpened");
    // The watchdog is left running, so its limit covers the viewing time and not just the wait for
    // the ad to open.
    _isShowing = true;
}

void AdmobFullScreenUnit::OnFailedToOpen(const std::string& message) {
    ScriptLog(FailedToOpenLine(message));
    ReportClose(false);
    DestroyAd();
    RequestNewAdAfter(WaitAfterError());
}

void AdmobFullScreenUnit::OnShowTimedOut() {
    Log::Error(ScriptName() + " - no close report " + std::to_string(static_cast<int>(SHOW_WATCHDOG_SECONDS)) +
               " s after Show; the show is ended without a reward");
    ReportClose(false);
    // Changes the serial, so a close report that arrives after the timeout is dropped instead of
    // ending the show twice.
    DestroyAd();
    RequestNewAdAfter(WaitAfterError());
}

void AdmobFullScreenUnit::DestroyAd() {
    if (_ad == nullptr) {
        return;
    }
    UnSubscribeOpeningCallbacks();
    _ad->Destroy();
    _ad = nullptr;
    ++_serial;
}

void AdmobFullScreenUnit::RequestNewAdAfter(double timeInSeconds) {
    DestroyAd();
    // A reload already waiting keeps its time: a request for 5 seconds during a 30-second wait
    // does not bring it forward.
    if (_reload.IsValid()) {
        return;
    }
    std::weak_ptr<AdmobFullScreenUnit*> life = _life;
    _reload = Wait(timeInSeconds, [life] {
        if (std::shared_ptr<AdmobFullScreenUnit*> unit = life.lock()) {
            (*unit)->_reload = {};
            (*unit)->LoadAd();
        }
    });
}

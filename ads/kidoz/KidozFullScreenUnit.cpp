/*
 * Runs one full-screen ad through a cycle of load, show, end and reload, with the concrete unit
 * supplying the SDK calls. SDK events drive it: ready makes a show possible, close goes to the
 * unit's OnClose, which leads to EndShow, and a watchdog calls EndShow when no close comes. Init
 * must run first, as it stores the delays and sets the coroutine player and main-thread executor.
 */
#include "ads/kidoz/KidozFullScreenUnit.h"

#include "ads/core/CurrentStoreConfig.h"
#include "ads/core/ShowWatchdog.h"

KidozFullScreenUnit::KidozFullScreenUnit(AdsType adsType, KidozSdk& sdk, std::string scriptName, Events events)
    : BaseAdScript(adsType), _sdk(sdk), _eventIds(events), _events(sdk, *this) {
    SetScriptName(std::move(scriptName));
}

KidozFullScreenUnit::~KidozFullScreenUnit() {
    StopReports();
    _events.UnsubscribeAll();
    StopCoroutine(_waitForStartLoadCoroutine);
    StopCoroutine(_watchdog);
}

void KidozFullScreenUnit::Init(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor, const AppConfig& appConfig) {
    _mobileStoreConfig = CurrentStoreConfig::Of(appConfig);
    ScriptLog("Init");
    SetCoroutinePlayer(coroutinePlayer);
    SetMaintThreadExecutor(mainThreadExecutor);
    SubscribeOwnEvents(_events);
    _events.Subscribe(_eventIds.open, [this](const std::string&) {
        ScriptLog("OnOpened");
        // A late open must not set _isShowing, since no EndShow would follow to clear it.
        if (_showPending) {
            _isShowing = true;
            OnShowStarted();
        }
    });
    _events.Subscribe(_eventIds.close, [this](const std::string&) {
        // After one timeout the count is 1: the next close lowers it to 0 and reaches no caller,
        // and only then can IsReadyToShow be true again.
        if (_staleCloses > 0) {
            --_staleCloses;
            ScriptLog("OnClosed of an earlier show; ignored");
        } else if (_showPending) {
            OnClose();
        } else {
            ScriptLog("OnClosed");
        }
    });
    _events.Subscribe(_eventIds.ready, [this](const std::string&) {
        ScriptLog("OnLoaded");
        _isLoaded = true;
    });
    _events.Subscribe(_eventIds.loadFailed, [this](const std::string& message) {
        ScriptLog("OnLoadFail: '" + message + "'");
        RequestNewAdAfter(_mobileStoreConfig.Kidoz_waitLoadAfterErrorSeconds);
    });
    _events.Subscribe(_eventIds.noOffers, [this](const std::string& message) { ScriptLog("OnNoOffers: '" + message + "'"); });
    LoadAd();
}

void KidozFullScreenUnit::LoadAd() {
    if (_isLoaded) {
        return;
    }
    ScriptLog("LoadAd");
    SdkLoad();
}

void KidozFullScreenUnit::ShowAd(std::function<void(bool)> callOnClose) {
    if (!IsReadyToShow()) {
        return;
    }
    ScriptLog("Show");
    _callOnClose = std::move(callOnClose);
    _isLoaded = false;
    _showPending = true;
    StopCoroutine(_watchdog);
    _watchdog = Wait(ShowWatchdog::SECONDS, [this] { OnWatchdog(); });
    SdkShow();
}

void KidozFullScreenUnit::OnWatchdog() {
    // Cleared first, so the StopCoroutine in EndShow does not act on the routine that is running
    // this code.
    _watchdog = {};
    ScriptLog(ShowWatchdog::LOG_TEXT);
    // Counted before EndShow, whose callback may already ask IsReadyToShow.
    ++_staleCloses;
    EndShow(false, _mobileStoreConfig.Kidoz_waitLoadAfterErrorSeconds);
}

void KidozFullScreenUnit::EndShow(bool gain, int reloadSeconds) {
    _isShowing = false;
    _showPending = false;
    StopCoroutine(_watchdog);
    _watchdog = {};
    // Taken before the call: a late or repeated report finds nothing to call.
    std::function<void(bool)> callOnClose = std::move(_callOnClose);
    _callOnClose = nullptr;
    if (callOnClose) {
        callOnClose(gain);
    }
    RequestNewAdAfter(reloadSeconds);
}

void KidozFullScreenUnit::RequestNewAdAfter(int timeInSeconds) {
    // A wait already running wins: a second request is dropped, whatever its delay.
    if (_waitForStartLoadCoroutine.IsValid()) {
        return;
    }
    _waitForStartLoadCoroutine = Wait(timeInSeconds, [this] {
        _waitForStartLoadCoroutine = {};
        LoadAd();
    });
}

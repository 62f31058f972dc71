/*
 * Runs one full-screen Unity ad through load, show, end and reload. The SDK reports to a Listener,
 * which passes load, start, failure and completion reports through the gate to the unit, and the
 * unit queues the real work on the main thread. A show ends through a failure, a completion or the
 * watchdog; all three call EndShow, which answers the caller and schedules the next load. Init
 * must come first, as it stores the settings and sets the coroutine player and executor.
 */
#include "ads/unityads/UnityAdsFullScreenUnit.h"

#include "ads/core/CurrentStoreConfig.h"
#include "ads/core/ShowWatchdog.h"
#include "platform/unityads/IUnityAdsLoadListener.h"
#include "platform/unityads/IUnityAdsShowListener.h"
#include "platform/unityads/UnityAdsSdk.h"

// The SDK calls this on its thread; each report enters the unit only through its gate. Each show
// has a listener of its own, so the reports of a show the watchdog gave up on are told apart.
class UnityAdsFullScreenUnit::Listener final : public IUnityAdsLoadListener, public IUnityAdsShowListener {
public:
    // Copies the gate's shared_ptr, so a listener the SDK still holds after the unit is gone can
    // ask it.
    Listener(UnityAdsFullScreenUnit& unit, int show) : _gate(unit.Reports()), _unit(unit), _show(show) {}

    void OnUnityAdsAdLoaded(const std::string&) override {
        _gate->Run([this] { _unit.OnLoadedReport(); });
    }
    void OnUnityAdsFailedToLoad(const std::string& placementId, UnityAdsLoadError error, const std::string& message) override {
        _gate->Run([&] { _unit.OnLoadFailedReport(placementId, error, message); });
    }
    void OnUnityAdsShowFailure(const std::string& placementId, UnityAdsShowError error, const std::string& message) override {
        _gate->Run([&] { _unit.OnShowFailureReport(_show, placementId, error, message); });
    }
    void OnUnityAdsShowStart(const std::string&) override {
        _gate->Run([this] { _unit.OnShowStartReport(_show); });
    }
    void OnUnityAdsShowClick(const std::string&) override {}
    void OnUnityAdsShowComplete(const std::string&, UnityAdsShowCompletionState state) override {
        _gate->Run([this, state] { _unit.OnShowCompleteReport(_show, state); });
    }

private:
    std::shared_ptr<ReportGate> _gate;
    UnityAdsFullScreenUnit& _unit;  // valid while the gate is open
    int _show;                      // 0 for loads
};

UnityAdsFullScreenUnit::UnityAdsFullScreenUnit(AdsType adsType, UnityAdsSdk& sdk, std::string scriptName)
    : BaseAdScript(adsType), _sdk(sdk), _loadListener(std::make_shared<Listener>(*this, 0)) {
    SetScriptName(std::move(scriptName));
}

UnityAdsFullScreenUnit::~UnityAdsFullScreenUnit() {
    StopReports();
    StopCoroutine(_waitForStartLoadCoroutine);
    StopCoroutine(_watchdog);
}

void UnityAdsFullScreenUnit::Init(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor,
                                  const AppConfig& appConfig) {
    _mobileStoreConfig = CurrentStoreConfig::Of(appConfig);
    ScriptLog("Init");
    SetCoroutinePlayer(coroutinePlayer);
    SetMaintThreadExecutor(mainThreadExecutor);
    LoadAd();
}

void UnityAdsFullScreenUnit::LoadAd() {
    if (_isLoaded) {
        return;
    }
    ScriptLog("LoadAd");
    // The one load listener is reused for each attempt, since load reports are not matched to a
    // request.
    _sdk.Load(PlacementId(), _loadListener);
}

void UnityAdsFullScreenUnit::OnLoadedReport() {
    CallInMainThread([this] {
        ScriptLog("OnLoaded");
        _isLoaded = true;
    });
}

void UnityAdsFullScreenUnit::OnLoadFailedReport(const std::string& placementId, UnityAdsLoadError error,
                                                const std::string& message) {
    // Built before queueing, as the SDK's strings are references that may not last until the main
    // thread runs.
    std::string text = placementId + " - " + std::string(UnityAdsLoadErrorName(error)) + " - " + message;
    CallInMainThread([this, text] {
        ScriptLog("OnLoadFail: '" + text + "'");
        RequestNewAdAfter(StoreConfig().UnityAds_waitLoadAfterErrorSeconds);
    });
}

void UnityAdsFullScreenUnit::ShowAd(std::function<void(bool)> callOnClose) {
    if (!IsReadyToShow()) {
        return;
    }
    ScriptLog("Show");
    _callOnClose = std::move(callOnClose);
    _isLoaded = false;
    _showPending = true;
    StopCoroutine(_watchdog);
    _watchdog = Wait(ShowWatchdog::SECONDS, [this] { OnWatchdog(); });
    // The flag and number are set before the SDK runs, so a report made inside this call already
    // counts as current.
    _sdk.Show(PlacementId(), std::make_shared<Listener>(*this, ++_currentShow));
}

bool UnityAdsFullScreenUnit::IsCurrent(int show, const std::string& report) const {
    // With show 2 pending, a report numbered 1 fails the first test; once show 2 has ended, a
    // repeated report numbered 2 fails the second.
    if (show == _currentShow && _showPending) {
        return true;
    }
    ScriptLog(report + " of an earlier show; ignored");
    return false;
}

void UnityAdsFullScreenUnit::OnShowStartReport(int show) {
    CallInMainThread([this, show] {
        // Tested on the main thread, where the show flags change, and not on arrival: the show may
        // end while the report is queued.
        if (IsCurrent(show, "OnOpened")) {
            ScriptLog("OnOpened");
            _isShowing = true;
        }
    });
}

void UnityAdsFullScreenUnit::OnShowFailureReport(int show, const std::string& placementId, UnityAdsShowError error,
                                                 const std::string& message) {
    std::string text = placementId + " - " + std::string(UnityAdsShowErrorName(error)) + " - " + message;
    CallInMainThread([this, show, text] {
        if (!IsCurrent(show, "OnFailedToOpen")) {
            return;
        }
        ScriptLog("OnFailedToOpen: '" + text + "'");
        EndShow(false, StoreConfig().UnityAds_waitLoadAfterErrorSeconds);
    });
}

void UnityAdsFullScreenUnit::OnShowCompleteReport(int show, UnityAdsShowCompletionState state) {
    CallInMainThread([this, show, state] {
        if (!IsCurrent(show, "OnClosed")) {
            return;
        }
        // OnClosed turns the completion state into the gain before EndShow clears the show flags.
        bool gain = OnClosed(state);
        EndShow(gain, StoreConfig().UnityAds_waitLoadAfterNormalSeconds);
    });
}

void UnityAdsFullScreenUnit::OnWatchdog() {
    // Emptied first, so EndShow does not stop the routine it is running in.
    _watchdog = {};
    ScriptLog(ShowWatchdog::LOG_TEXT);
    EndShow(false, StoreConfig().UnityAds_waitLoadAfterErrorSeconds);
}

void UnityAdsFullScreenUnit::EndShow(bool gain, int reloadSeconds) {
    // The flags drop before the callback, so a caller that asks from inside it finds the show
    // over.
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

void UnityAdsFullScreenUnit::RequestNewAdAfter(int timeInSeconds) {
    // One reload wait at a time: a later request is dropped even if its delay is shorter.
    if (_waitForStartLoadCoroutine.IsValid()) {
        return;
    }
    _waitForStartLoadCoroutine = Wait(timeInSeconds, [this] {
        // Emptied before LoadAd, so a failed load can request a new wait.
        _waitForStartLoadCoroutine = {};
        LoadAd();
    });
}

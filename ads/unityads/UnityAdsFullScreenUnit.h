#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/core/BaseAdScript.h"
#include "app/core/MobileStoreConfig.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/core/RoutineHandle.h"
#include "platform/unityads/UnityAdsLoadError.h"
#include "platform/unityads/UnityAdsShowCompletionState.h"
#include "platform/unityads/UnityAdsShowError.h"

class UnityAdsSdk;

// What the Unity Ads interstitial and rewarded units share: load a placement, show it once,
// hand the close to the caller exactly once, and load again after the normal or the error delay.
class UnityAdsFullScreenUnit : public BaseAdScript {
public:
    ~UnityAdsFullScreenUnit() override;

    void Init(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor, const AppConfig& appConfig) override;
    bool IsReadyToShow() const override { return _isLoaded; }
    bool IsExecutingNow() const override { return _isShowing; }
    void Dispose() override {}
    void DestroyAd() {}
    void LoadAd();
    void RequestNewAdAfter(int timeInSeconds);
    bool IsReloadPending() const { return _waitForStartLoadCoroutine.IsValid(); }

protected:
    UnityAdsFullScreenUnit(AdsType adsType, UnityAdsSdk& sdk, std::string scriptName);

    virtual std::string PlacementId() const = 0;
    // Logs the close and answers what the caller is told (the reward was earned).
    virtual bool OnClosed(UnityAdsShowCompletionState state) = 0;
    // `callOnClose` gets whether the reward was earned; false for every failure.
    void ShowAd(std::function<void(bool)> callOnClose);
    const MobileStoreConfig& StoreConfig() const { return _mobileStoreConfig; }

private:
    class Listener;
    friend class Listener;

    void OnLoadedReport();
    void OnLoadFailedReport(const std::string& placementId, UnityAdsLoadError error, const std::string& message);
    void OnShowStartReport(int show);
    void OnShowFailureReport(int show, const std::string& placementId, UnityAdsShowError error, const std::string& message);
    void OnShowCompleteReport(int show, UnityAdsShowCompletionState state);
    // Whether a show report belongs to the show in progress; logs the ones that do not.
    bool IsCurrent(int show, const std::string& report) const;
    // Ends the current show: the caller hears `gain` once, then the next load is scheduled.
    void EndShow(bool gain, int reloadSeconds);
    void OnWatchdog();

    UnityAdsSdk& _sdk;  // process-wide, bound before the ads service
    std::shared_ptr<Listener> _loadListener;
    int _currentShow = 0;  // the serial of the latest show
    MobileStoreConfig _mobileStoreConfig;
    bool _isLoaded = false;
    bool _isShowing = false;
    bool _showPending = false;  // between Show and the end the caller hears
    RoutineHandle _waitForStartLoadCoroutine;
    RoutineHandle _watchdog;
    std::function<void(bool)> _callOnClose;
};

#pragma once
#include <functional>
#include <string>

#include "ads/core/BaseAdScript.h"
#include "ads/kidoz/KidozUnitEvents.h"
#include "app/core/MobileStoreConfig.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/core/RoutineHandle.h"

class KidozSdk;

// What the Kidoz interstitial and rewarded units share: load without auto-show, show once, hand
// the end to the caller exactly once, and load again after the normal or the error delay. A
// "no offers" report leaves the unit unloaded until the app starts again.
class KidozFullScreenUnit : public BaseAdScript {
public:
    ~KidozFullScreenUnit() override;

    void Init(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor, const AppConfig& appConfig) override;
    // Not while the SDK still owes the close of a show the watchdog gave up on: its events name
    // no show, so that close would end the next one.
    bool IsReadyToShow() const override { return _isLoaded && _staleCloses == 0; }
    bool IsExecutingNow() const override { return _isShowing; }
    // Unsubscribes the unit's SDK events.
    void Dispose() override { _events.UnsubscribeAll(); }
    void DestroyAd() {}
    void LoadAd();
    void RequestNewAdAfter(int timeInSeconds);
    bool IsReloadPending() const { return _waitForStartLoadCoroutine.IsValid(); }
    std::size_t SubscribedEventCount() const { return _events.Count(); }

protected:
    struct Events {
        KidozEvent open;
        KidozEvent close;
        KidozEvent ready;
        KidozEvent loadFailed;
        KidozEvent noOffers;
    };

    KidozFullScreenUnit(AdsType adsType, KidozSdk& sdk, std::string scriptName, Events events);

    virtual void SdkLoad() = 0;
    virtual void SdkShow() = 0;
    // The close report, on the main thread, while a show is pending.
    virtual void OnClose() = 0;
    virtual void SubscribeOwnEvents(KidozUnitEvents& events) { (void)events; }
    virtual void OnShowStarted() {}
    // Show and the watchdog; `callOnClose` gets whether the reward was earned.
    void ShowAd(std::function<void(bool)> callOnClose);
    // Ends the show: the caller hears `gain` once, then the next load is scheduled.
    void EndShow(bool gain, int reloadSeconds);
    bool IsShowPending() const { return _showPending; }
    const MobileStoreConfig& StoreConfig() const { return _mobileStoreConfig; }
    KidozSdk& Sdk() { return _sdk; }

private:
    void OnWatchdog();

    KidozSdk& _sdk;  // process-wide, bound before the ads service
    Events _eventIds;
    KidozUnitEvents _events;
    MobileStoreConfig _mobileStoreConfig;
    RoutineHandle _waitForStartLoadCoroutine;
    RoutineHandle _watchdog;
    bool _isShowing = false;
    bool _isLoaded = false;
    bool _showPending = false;  // between Show and the end the caller hears
    int _staleCloses = 0;       // closes owed by shows the watchdog ended
    std::function<void(bool)> _callOnClose;
};

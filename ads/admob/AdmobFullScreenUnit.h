#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/core/BaseAdScript.h"
#include "ads/core/ShowWatchdog.h"
#include "app/core/MobileStoreConfig.h"
#include "platform/engine/core/RoutineHandle.h"
#include "platform/gma/AdRequest.h"
#include "platform/gma/FullScreenAd.h"
#include "platform/gma/LoadAdError.h"

namespace GoogleMobileAds {
class MobileAds;
}

// What the AdMob full-screen units share: one loaded ad at a time, its show with one close report,
// destruction and the reload after a delay. SDK reports are handed to the main thread, where a
// report is acted on only while the ad it came from is still the unit's.
class AdmobFullScreenUnit : public BaseAdScript {
public:
    // A show whose close never comes ends after this long, so the game gets its sound back: the
    // same bound as the other networks' units.
    static constexpr double SHOW_WATCHDOG_SECONDS = ShowWatchdog::SECONDS;

    AdmobFullScreenUnit(AdsType adsType, GoogleMobileAds::MobileAds* sdk);
    ~AdmobFullScreenUnit() override;

    void Init(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor, const AppConfig& appConfig) override;
    // A loaded ad the SDK can show, and no show of this unit under way.
    bool IsReadyToShow() const override;
    bool IsExecutingNow() const override { return _isShowing; }
    void Dispose() override {}

    bool IsInitialized() const { return _initialized; }
    bool IsReloadPending() const { return _reload.IsValid(); }
    bool IsShowPending() const { return _showPending; }
    // The SDK ad held now, or none.
    GoogleMobileAds::FullScreenAd* HeldAd() const { return _ad.get(); }

protected:
    using LoadDone =
        std::function<void(std::shared_ptr<GoogleMobileAds::FullScreenAd> ad, std::optional<GoogleMobileAds::LoadAdError> error)>;
    using UnitAction = std::function<void(AdmobFullScreenUnit& unit)>;

    virtual std::string UnitName() const = 0;
    virtual const std::string& AdUnitId() const = 0;
    virtual void RequestLoad(GoogleMobileAds::MobileAds& sdk, const GoogleMobileAds::AdRequest& request, LoadDone done) = 0;
    // Asks the SDK to show `_ad`; rewarded kinds pass a reward callback made by RewardHandler.
    virtual void ShowSdkAd() = 0;
    virtual std::string LoadFailLine(const std::string& message) const { return "OnLoadFail: '" + message + "'"; }
    virtual std::string FailedToOpenLine(const std::string& message) const { return "OnFailedToOpen: '" + message + "'"; }
    // Main-thread handlers of the held ad's reports.
    virtual void OnOpened();
    virtual void OnFailedToOpen(const std::string& message);
    virtual void OnClosed() = 0;
    virtual void OnEarnedReward() {}
    virtual void OnShowTimedOut();

    // Keeps the callback, starts the watchdog and shows; the caller checked readiness.
    void BeginShow(std::function<void(bool rewarded)> onClose);
    // Ends the show: not showing, the watchdog stopped, the remembered callback taken and called
    // once. A second report of the same show finds nothing to call.
    void ReportClose(bool rewarded);
    void LoadAd();
    void DestroyAd();
    void RequestNewAdAfter(double timeInSeconds);
    void StopWatchdog();
    // Posts `action` to the main thread from any thread; it runs if this unit still holds the ad
    // with `serial` then. Safe on the SDK's thread: it reads nothing of this unit there.
    static void Post(IMainThreadExecutor* executor, const std::weak_ptr<AdmobFullScreenUnit*>& life, int serial,
                     UnitAction action);
    std::function<void(GoogleMobileAds::Reward)> RewardHandler();
    double WaitAfterNormal() const { return _mobileStoreConfig.Admob_waitLoadAfterNormalSeconds; }
    double WaitAfterError() const { return _mobileStoreConfig.Admob_waitLoadAfterErrorSeconds; }
    std::weak_ptr<AdmobFullScreenUnit*> Life() const { return _life; }

    GoogleMobileAds::MobileAds* _sdk;  // process-wide; it outlives the adapters
    MobileStoreConfig _mobileStoreConfig;
    std::shared_ptr<GoogleMobileAds::FullScreenAd> _ad;
    bool _isShowing = false;

private:
    void OnLoadResult(std::shared_ptr<GoogleMobileAds::FullScreenAd> ad, const std::string& message);
    void SubscribeOpeningCallbacks();
    void UnSubscribeOpeningCallbacks();

    std::shared_ptr<AdmobFullScreenUnit*> _life = std::make_shared<AdmobFullScreenUnit*>(this);
    std::function<void(bool rewarded)> _onClose;
    RoutineHandle _reload;
    RoutineHandle _watchdog;
    int _serial = 0;  // names the ad held now; reports of older ads are dropped
    int _openedToken = 0;
    int _failedToken = 0;
    int _closedToken = 0;
    bool _initialized = false;
    bool _showPending = false;
};

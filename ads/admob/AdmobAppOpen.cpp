/*
 * Shows an app-open ad when the app returns to the foreground, on top of the load, show and reload
 * cycle of AdmobFullScreenUnit. Init subscribes to the SDK's app-state events, which are posted to
 * the main thread and reach OnAppStateChanged, then Show, BeginShow and ShowSdkAd. _onBeforeShow
 * fires just ahead of the SDK call, and a show that closes, fails to open or times out fires
 * _onAfterClose before the close is reported.
 */
#include "ads/admob/AdmobAppOpen.h"

#include "app/core/AppConfig.h"
#include "app/core/IMainThreadExecutor.h"
#include "app/core/TargetStore.h"
#include "platform/gma/AppOpenAd.h"
#include "platform/gma/MobileAds.h"

namespace {

std::string StateName(GoogleMobileAds::AppState state) { return std::string(EnumName(state)); }

}  // namespace

AdmobAppOpen::~AdmobAppOpen() { Dispose(); }

void AdmobAppOpen::Init(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor, const AppConfig& appConfig) {
    // With the store's switch off the base Init is skipped too, so no ad is requested and _enabled
    // keeps IsReadyToShow false.
    if (!appConfig.MobileStoreConfigs || !appConfig.MobileStoreConfigs->contains(TargetStore::StoreId()) ||
        !appConfig.MobileStoreConfigs->at(TargetStore::StoreId()).Admob_useAppOpen) {
        return;
    }
    _enabled = true;
    AdmobFullScreenUnit::Init(coroutinePlayer, mainThreadExecutor, appConfig);
    if (_sdk == nullptr) {
        return;
    }
    IMainThreadExecutor* executor = _mainThreadExecutor;
    std::weak_ptr<AdmobFullScreenUnit*> life = Life();
    _appStateToken = _sdk->AppStateNotifier().Subscribe([executor, life](GoogleMobileAds::AppState state) {
        // Serial 0 skips the check for a held ad, since an app-state change belongs to no ad; the
        // cast holds because life came from this object.
        Post(executor, life, 0,
             [state](AdmobFullScreenUnit& unit) { static_cast<AdmobAppOpen&>(unit).OnAppStateChanged(state); });
    });
}

void AdmobAppOpen::Dispose() {
    if (_appStateToken != 0 && _sdk != nullptr) {
        _sdk->AppStateNotifier().Unsubscribe(_appStateToken);
    }
    // Zero marks no subscription, so the destructor can call this again after an explicit Dispose.
    _appStateToken = 0;
}

void AdmobAppOpen::Show(std::function<void()> callOnClose) {
    // A refused show drops callOnClose without calling it.
    if (!IsReadyToShow() || _isPaused) {
        return;
    }
    // The pair of events brackets the show; the service pauses everything else in between.
    BeginShow([callOnClose = std::move(callOnClose)](bool) {
        if (callOnClose) {
            callOnClose();
        }
    });
}

void AdmobAppOpen::ShowSdkAd() {
    _onBeforeShow.Invoke();
    static_cast<GoogleMobileAds::AppOpenAd&>(*_ad).Show();
}

void AdmobAppOpen::RequestLoad(GoogleMobileAds::MobileAds& sdk, const GoogleMobileAds::AdRequest& request, LoadDone done) {
    GoogleMobileAds::AppOpenAd::Load(
        sdk, AdUnitId(), _mobileStoreConfig.Admob_appOpenOrientation, request,
        [done](std::shared_ptr<GoogleMobileAds::AppOpenAd> ad, std::optional<GoogleMobileAds::LoadAdError> error) {
            done(std::move(ad), std::move(error));
        });
}

void AdmobAppOpen::OnAppStateChanged(GoogleMobileAds::AppState state) {
    if (state != GoogleMobileAds::AppState::Foreground) {
        ScriptLog("App State is '" + StateName(state) + "' - no actions");
    } else if (_isPaused) {
        ScriptLog("App State is '" + StateName(state) + "' - PAUSED!");
    } else if (IsReadyToShow()) {
        ScriptLog("App State is '" + StateName(state) + "' - SHOW!");
        Show(nullptr);
    } else {
        ScriptLog("App State is '" + StateName(state) + "' - NOT LOADED!");
    }
}

void AdmobAppOpen::OnClosed() {
    ScriptLog("OnClosed");
    _onAfterClose.Invoke();
    ReportClose(false);
    DestroyAd();
    RequestNewAdAfter(WaitAfterNormal());
}

void AdmobAppOpen::OnFailedToOpen(const std::string& message) {
    ScriptLog(FailedToOpenLine(message));
    // The ad did not open, yet _onBeforeShow has already fired, so its listeners are still owed
    // the closing event.
    _onAfterClose.Invoke();
    ReportClose(false);
    DestroyAd();
    RequestNewAdAfter(WaitAfterError());
}

void AdmobAppOpen::OnShowTimedOut() {
    _onAfterClose.Invoke();
    AdmobFullScreenUnit::OnShowTimedOut();
}

#pragma once
#include <functional>

#include "ads/admob/AdmobFullScreenUnit.h"
#include "platform/engine/core/Event.h"
#include "platform/gma/AppState.h"

// The AdMob app-open unit: keeps one app-open ad loaded and shows it by itself when the app
// comes back to the foreground, unless the ads service has paused app-open ads. Inert unless
// the store's configuration turns app-open ads on.
class AdmobAppOpen final : public AdmobFullScreenUnit {
public:
    explicit AdmobAppOpen(GoogleMobileAds::MobileAds* sdk) : AdmobFullScreenUnit(AdsType::AppOpen, sdk) {}
    ~AdmobAppOpen() override;

    void Init(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor, const AppConfig& appConfig) override;
    bool IsReadyToShow() const override { return _enabled && AdmobFullScreenUnit::IsReadyToShow(); }
    void Dispose() override;
    void Show(std::function<void()> callOnClose);

    bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool paused) { _isPaused = paused; }
    Event<>& OnBeforeShow() { return _onBeforeShow; }
    Event<>& OnAfterClose() { return _onAfterClose; }
    bool IsSubscribedToAppState() const { return _appStateToken != 0; }

protected:
    std::string UnitName() const override { return "Admob - AppOpen"; }
    const std::string& AdUnitId() const override { return _mobileStoreConfig.Admob_idAppopen; }
    void RequestLoad(GoogleMobileAds::MobileAds& sdk, const GoogleMobileAds::AdRequest& request, LoadDone done) override;
    void ShowSdkAd() override;
    void OnFailedToOpen(const std::string& message) override;
    void OnClosed() override;
    void OnShowTimedOut() override;

private:
    void OnAppStateChanged(GoogleMobileAds::AppState state);

    Event<> _onBeforeShow;
    Event<> _onAfterClose;
    bool _isPaused = false;
    bool _enabled = false;
    int _appStateToken = 0;
};

#pragma once
#include <memory>
#include <string>

#include "ads/core/BannerPos.h"
#include "ads/core/BannerSize.h"
#include "ads/core/BaseAdScript.h"
#include "app/core/MobileStoreConfig.h"
#include "platform/engine/core/RoutineHandle.h"
#include "platform/gma/AdPosition.h"

namespace GoogleMobileAds {
class BannerView;
class MobileAds;
}  // namespace GoogleMobileAds

// The AdMob banner unit: one anchored adaptive view at the bottom, at full screen width, kept
// hidden once loaded until the ads service shows it. A view that loaded is never reloaded; a
// failed one is destroyed and a new one made after the error delay.
class AdmobBanner final : public BaseAdScript {
public:
    // Added to the view's height in the reported size.
    static constexpr float EXTRA_HEIGHT_PIXELS = 25.0f;

    explicit AdmobBanner(GoogleMobileAds::MobileAds* sdk);
    ~AdmobBanner() override;

    void Init(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor, const AppConfig& appConfig) override;
    bool IsReadyToShow() const override { return _isLoaded; }
    bool IsExecutingNow() const override { return _isShowingNominaly; }
    void Dispose() override;

    void Show();
    void Hide();
    // In pixels; (0, 0) unless shown.
    BannerSize GetBannerSize() const;
    static GoogleMobileAds::AdPosition ConvertBannerPos_Velto2Admob(BannerPos position);

    GoogleMobileAds::BannerView* View() const { return _bannerView.get(); }
    bool IsReloadPending() const { return _reload.IsValid(); }

private:
    using UnitAction = std::function<void(AdmobBanner& unit)>;
    static void Post(IMainThreadExecutor* executor, const std::weak_ptr<AdmobBanner*>& life, int serial, UnitAction action);

    void LoadAd();
    void DestroyAd();
    void RequestNewAdAfter(double timeInSeconds);
    void OnLoaded();
    void OnLoadFailed(const std::string& message);

    GoogleMobileAds::MobileAds* _sdk;  // process-wide; it outlives the adapters
    MobileStoreConfig _mobileStoreConfig;
    std::unique_ptr<GoogleMobileAds::BannerView> _bannerView;
    std::shared_ptr<AdmobBanner*> _life = std::make_shared<AdmobBanner*>(this);
    RoutineHandle _reload;
    int _serial = 0;  // names the view held now; reports of older views are dropped
    int _loadedToken = 0;
    int _loadFailedToken = 0;
    bool _isShowingNominaly = false;
    bool _isLoaded = false;
};

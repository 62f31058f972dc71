#pragma once
#include <string>

#include "ads/core/BannerPos.h"
#include "ads/core/BannerSize.h"
#include "ads/core/BaseAdScript.h"
#include "app/core/MobileStoreConfig.h"
#include "platform/engine/render/Screen.h"
#include "platform/unityads/UnityAdsBannerPosition.h"

class UnityAdsSdk;

// The Unity Ads banner: loaded once for good, then shown and hidden at the bottom centre.
class UnityAdsBanner final : public BaseAdScript {
public:
    // `screen` may be absent (a run without a display): a default screen is assumed.
    UnityAdsBanner(UnityAdsSdk& sdk, const Screen* screen);
    ~UnityAdsBanner() override { StopReports(); }

    void Init(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor, const AppConfig& appConfig) override;
    bool IsReadyToShow() const override { return _isLoaded; }
    bool IsExecutingNow() const override { return _isShowingNominaly; }
    void Dispose() override {}
    void DestroyAd() {}
    void LoadAd();
    void Show();
    void Hide();
    BannerSize GetBannerSize() const;
    float DeviceDiagonalSizeInInches() const;
    bool IsShowingReal() const { return _isShowingReal; }
    // Throws for a position the SDK cannot express.
    static UnityAdsBannerPosition ConvertBannerPos_Velto2UnityAds(BannerPos position);

private:
    const Screen& GetScreen() const { return _screen != nullptr ? *_screen : _defaultScreen; }
    std::string PlacementId() const { return _mobileStoreConfig.UnityAds_idBanner; }

    UnityAdsSdk& _sdk;                // process-wide, bound before the ads service
    const Screen* _screen = nullptr;  // the display's; it outlives the ads service
    Screen _defaultScreen;
    MobileStoreConfig _mobileStoreConfig;
    UnityAdsBannerPosition _bannerPosition = UnityAdsBannerPosition::BOTTOM_CENTER;
    bool _isLoaded = false;
    bool _isShowingNominaly = false;
    bool _isShowingReal = false;
    float _deviceDiagonalInInches = 0.0f;
};

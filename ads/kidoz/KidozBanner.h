#pragma once

#include "ads/core/BannerPos.h"
#include "ads/core/BannerSize.h"
#include "ads/core/BaseAdScript.h"
#include "ads/kidoz/KidozUnitEvents.h"
#include "app/core/MobileStoreConfig.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/core/RoutineHandle.h"
#include "platform/engine/render/Screen.h"
#include "platform/kidoz/KidozBannerPosition.h"

class KidozSdk;

// The Kidoz banner: loaded at the bottom centre, loaded again after a load error, then shown and
// hidden; once loaded it stays loaded.
class KidozBanner final : public BaseAdScript {
public:
    // `screen` may be absent (a run without a display): a default screen is assumed.
    KidozBanner(KidozSdk& sdk, const Screen* screen);
    ~KidozBanner() override;

    void Init(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor, const AppConfig& appConfig) override;
    bool IsReadyToShow() const override { return _isLoaded; }
    bool IsExecutingNow() const override { return _isShowingNominaly; }
    void Dispose() override { _events.UnsubscribeAll(); }
    void DestroyAd() {}
    void LoadAd();
    void Show();
    void Hide();
    BannerSize GetBannerSize() const;
    float DeviceDiagonalSizeInInches() const;
    void RequestNewAdAfter(int timeInSeconds);
    bool IsReloadPending() const { return _waitForStartLoadCoroutine.IsValid(); }
    std::size_t SubscribedEventCount() const { return _events.Count(); }
    // Throws for a position the SDK cannot express.
    static KidozBannerPosition ConvertBannerPos_Velto2Kidoz(BannerPos position);

private:
    const Screen& GetScreen() const { return _screen != nullptr ? *_screen : _defaultScreen; }

    KidozSdk& _sdk;                   // process-wide, bound before the ads service
    const Screen* _screen = nullptr;  // the display's; it outlives the ads service
    Screen _defaultScreen;
    KidozUnitEvents _events;
    MobileStoreConfig _mobileStoreConfig;
    KidozBannerPosition _bannerPosition = KidozBannerPosition::BOTTOM_CENTER;
    RoutineHandle _waitForStartLoadCoroutine;
    bool _isShowingNominaly = false;
    bool _isLoaded = false;
    float _deviceDiagonalInInches = 0.0f;
};

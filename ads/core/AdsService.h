#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/core/IAdsDebugInfo.h"
#include "ads/core/IAdsImplementation.h"
#include "ads/core/IAdsService.h"
#include "ads/core/RemotePriorityResult.h"
#include "app/core/MobileStoreConfig.h"
#include "app/core/StoreId.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Ref.h"

class Input;

// The single entry of the game to advertising: orders the sources by priority, paces
// interstitials, keeps the banner and silences the game while a full-screen ad plays.
class AdsService final : public Component, public IAdsService, public IAdsDebugInfo {
    COMPONENT(AdsService, Component)

public:
    static constexpr int DEFAULT_BANNER_CHECK_DELAY_SECONDS = 60;

    AdsService();
    ~AdsService() override;

    void Construct(DiContainer& diContainer);

    int SubscribeOnBannerStateUpdated(std::function<void()> handler) override;
    void UnsubscribeOnBannerStateUpdated(int token) override;
    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(RewardCallback closeCallback) override;
    void ShowRewardedInterstitial(RewardCallback closeCallback) override;
    void ShowInterstitial(CloseCallback closeCallback) override;
    bool IsInterstitialOnCooldown() const override { return _interstitialTimer > 0.0f; }
    void ShowBanners() override;
    void HideBanners() override;
    bool IsBannerShowed() const override { return _isBannerShowedFactualy; }
    bool IsBannerPaused() const override { return IsPaused(AdsType::Banner); }
    BannerSize GetBannerSize() const override;
    void Pause(AdsType adsType, const void* suspender) override;
    void Resume(AdsType adsType, const void* suspender) override;
    bool SupportedInThisPlatform() const override { return true; }
    bool SupportedInThisPlatform(AdsType adsType) const override {
        (void)adsType;
        return true;
    }
    bool IsReadyForShow(AdsType adsType) const override;
    bool IsReadyForShow_RealAd(AdsType adsType) const override;
    bool IsAnyFullscreenAdsShowing() const override;

    const std::vector<IAdsImplementation*>& Implementations() const override { return _implementations; }
    const std::vector<IAdsImplementation*>& UsedImplementations() const { return _usedImplementations; }
    const std::vector<IAdsImplementation*>& UnusedImplementations() const { return _unusedImplementations; }
    // Highest for the first used source; throws for a source that is not used.
    int GetPriority(const IAdsImplementation* implementation) const;
    bool IsPaused(AdsType adsType) const { return _paused.contains(adsType); }
    static bool IsRealAd(const IAdsImplementation& implementation);

    // Lets tests and tools hand over sources made elsewhere, in place of the store's set.
    void SetImplementations(std::vector<std::unique_ptr<IAdsImplementation>> implementations);

protected:
    void Update() override;
    void Reflect(FieldVisitor& fields);

private:
    void InitImplementation(IAdsImplementation& implementation, const std::vector<AdsType>& adsTypes);
    void OnRemotePriorityTimeOut(const std::vector<AdsType>& adsTypes);
    void OnRemotePriorityFinished(const std::vector<AdsType>& adsTypes, RemotePriorityResult result);
    IAdsImplementation* FirstReady(AdsType adsType) const;
    void ShowRewarded(AdsType adsType, RewardCallback closeCallback);
    void PrepareForFullscreenAdStart();
    void PrepareForFullscreenAdEnd();
    static void GameSoundToggle(bool enabled);
    void ShowBanners_Factualy();
    void HideBanners_Factualy();
    void CheckAndSelectBannerByPriority();
    void AppOpen_BeforeShow();
    void AppOpen_AfterClose();
    void SetAppOpenPausedOnStarted(bool paused);

    Ref<Component> _crossPromoAdsView;
    std::vector<std::unique_ptr<IAdsImplementation>> _ownedImplementations;
    std::vector<IAdsImplementation*> _implementations;
    std::vector<IAdsImplementation*> _usedImplementations;
    std::vector<IAdsImplementation*> _unusedImplementations;
    std::vector<IAdsImplementation*> _initLater;
    // Every source started and not left out since: between the time-out start and the priority
    // file the started networks are live but not yet used, and app-open pauses must reach them.
    std::vector<IAdsImplementation*> _startedImplementations;
    float _interstitialTimer = 0.0f;
    float _checkBannerTimer = 0.0f;
    DiContainer* _diContainer = nullptr;  // owns every service; outlives this component
    Input* _input = nullptr;              // absent in runs without input
    MobileStoreConfig _mobileStoreConfig;
    bool _isBannerShowedFactualy = false;
    bool _alreadyInitialised = false;
    Event<> _onBannerStateUpdated;
    std::map<AdsType, std::set<const void*>> _paused;
    bool _isAnyFullscreenAdsShowing = false;
    // Suspender tokens: distinct objects, used only for their addresses.
#ifndef NDEBUG
    const char _debugBannerKey = 0;  // the developer's B key
#endif
    const char _otherFullscreenAdIsShowingNow = 0;
    const char _appOpenShowingNow = 0;
    const char _bannerGeneralPermission = 0;
    const std::vector<StoreId> _mobileStores = {StoreId::STORE_GOOGLEPLAY, StoreId::STORE_APPSTORE, StoreId::STORE_HUAWEI};
};

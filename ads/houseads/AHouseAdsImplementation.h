#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ads/core/IAdsImplementation.h"
#include "ads/core/IHouseAdSource.h"
#include "ads/houseads/CrossPromoAdsView.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Ref.h"

// Shows house ads through the scene's house-ad view: always ready for the kinds it was started
// with, no loading and no network. Without a view every request reports back at once.
class AHouseAdsImplementation : public IAdsImplementation, public IHouseAdSource {
public:
    explicit AHouseAdsImplementation(CrossPromoAdsView* crossPromoAdsView) : _crossPromoAdsView(crossPromoAdsView) {}

    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(RewardCallback closeCallback) override;
    void ShowRewardedInterstitial(RewardCallback closeCallback) override;
    void ShowInterstitial(CloseCallback closeCallback) override;
    void ShowBanner() override;
    void HideBanner() override;
    BannerSize GetBannerSize() const override;

    bool AppOpen_IsPaused() const override { return false; }
    void SetAppOpen_IsPaused(bool paused) override { (void)paused; }
    int SubscribeAppOpen_OnBeforeShow(AppOpenHandler handler) override {
        return AppOpen_OnBeforeShow.Subscribe(std::move(handler));
    }
    void UnsubscribeAppOpen_OnBeforeShow(int token) override { AppOpen_OnBeforeShow.Unsubscribe(token); }
    int SubscribeAppOpen_OnAfterClose(AppOpenHandler handler) override {
        return AppOpen_OnAfterClose.Subscribe(std::move(handler));
    }
    void UnsubscribeAppOpen_OnAfterClose(int token) override { AppOpen_OnAfterClose.Unsubscribe(token); }

    bool IsReadyForShow(AdsType adsType) const override;
    bool IsExecutionNow(AdsType adsType) const override;
    void Dispose() override {}

    CrossPromoAdsView* View() const { return _crossPromoAdsView.Get(); }

    // Kept for the contract; house ads have no app-open ad, so neither is ever raised.
    Event<> AppOpen_OnBeforeShow;
    Event<> AppOpen_OnAfterClose;

protected:
    virtual void OnInited() {}

private:
    Ref<CrossPromoAdsView> _crossPromoAdsView;
    std::optional<std::vector<AdsType>> _initedAdsTypes;
};

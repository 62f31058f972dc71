/*
 * Provides do-nothing answers for the whole ad-source interface except ImplId, which the concrete
 * class supplies and from which PriorityId is derived. Readiness and execution queries are false
 * for every kind, and starting or disposing has no effect.
 */
#pragma once
#include <string>

#include "ads/core/IAdsImplementation.h"
#include "platform/engine/core/Event.h"

// An inert source: serves nothing and reports every show request back at once.
class ADummyAdsImplementation : public IAdsImplementation {
public:
    std::string Description() const override { return "DUMMY!"; }
    std::string PriorityId() const override;

    void Init(const std::vector<AdsType>& adsTypes) override { (void)adsTypes; }
    void ShowReward(RewardCallback closeCallback) override;
    void ShowRewardedInterstitial(RewardCallback closeCallback) override;
    void ShowInterstitial(CloseCallback closeCallback) override;
    void ShowBanner() override {}
    void HideBanner() override {}
    BannerSize GetBannerSize() const override { return {}; }

    bool AppOpen_IsPaused() const override { return _appOpenIsPaused; }
    // The flag is stored only so that the getter returns what was set; nothing else here reads it.
    void SetAppOpen_IsPaused(bool paused) override { _appOpenIsPaused = paused; }
    // Subscribing works as on a real source and returns a token to unsubscribe with, but the
    // handler never runs: both events are private and nothing in this class raises them.
    int SubscribeAppOpen_OnBeforeShow(AppOpenHandler handler) override { return _onBeforeShow.Subscribe(std::move(handler)); }
    void UnsubscribeAppOpen_OnBeforeShow(int token) override { _onBeforeShow.Unsubscribe(token); }
    int SubscribeAppOpen_OnAfterClose(AppOpenHandler handler) override { return _onAfterClose.Subscribe(std::move(handler)); }
    void UnsubscribeAppOpen_OnAfterClose(int token) override { _onAfterClose.Unsubscribe(token); }

    bool IsReadyForShow(AdsType adsType) const override {
        (void)adsType;
        return false;
    }
    bool IsExecutionNow(AdsType adsType) const override {
        (void)adsType;
        return false;
    }
    void Dispose() override {}

private:
    bool _appOpenIsPaused = false;
    Event<> _onBeforeShow;
    Event<> _onAfterClose;
};

#pragma once
#include <string>
#include <vector>

#include "ads/core/AdUnitList.h"
#include "ads/core/IAdsImplementation.h"
#include "platform/engine/core/Event.h"

struct AppConfig;
class Component;
class IMainThreadExecutor;

// What the network sources with no rewarded interstitial and no app-open ad share: the units
// they started, asked by kind. A rewarded-interstitial request (the debug panel may make one) is
// answered false at once; the app-open events are kept for the contract and never raised.
class ANetworkAdsImplementation : public IAdsImplementation {
public:
    explicit ANetworkAdsImplementation(std::string networkName) : _ads(std::move(networkName)) {}

    void ShowRewardedInterstitial(RewardCallback closeCallback) override {
        if (closeCallback) {
            closeCallback(false);
        }
    }
    bool AppOpen_IsPaused() const override { return false; }
    void SetAppOpen_IsPaused(bool paused) override { (void)paused; }
    int SubscribeAppOpen_OnBeforeShow(AppOpenHandler handler) override {
        return _appOpenOnBeforeShow.Subscribe(std::move(handler));
    }
    void UnsubscribeAppOpen_OnBeforeShow(int token) override { _appOpenOnBeforeShow.Unsubscribe(token); }
    int SubscribeAppOpen_OnAfterClose(AppOpenHandler handler) override {
        return _appOpenOnAfterClose.Subscribe(std::move(handler));
    }
    void UnsubscribeAppOpen_OnAfterClose(int token) override { _appOpenOnAfterClose.Unsubscribe(token); }
    bool IsReadyForShow(AdsType adsType) const override { return _ads.IsReadyForShow(adsType); }
    bool IsExecutionNow(AdsType adsType) const override { return _ads.IsExecutionNow(adsType); }
    // Disposes every started unit.
    void Dispose() override;

    const std::vector<BaseAdScript*>& Ads() const { return _ads.Units(); }

protected:
    // Keeps the units, in the given order, whose kind was requested.
    void SelectUnits(const std::vector<AdsType>& adsTypes, const std::vector<BaseAdScript*>& units);
    void InitUnits(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor, const AppConfig& appConfig);

private:
    AdUnitList _ads;
    Event<> _appOpenOnBeforeShow;
    Event<> _appOpenOnAfterClose;
};

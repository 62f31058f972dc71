#pragma once
#include <string>

#include "ads/core/IAdsImplementation.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/core/RoutineHandle.h"
#include "util/BaseLogScript.h"
#include "webbridge/IExternalCmdsService.h"

class Component;

// The web portal's ads, shown by its hosting page: requests go out as page commands and the
// page's notifications end them. Every show ends exactly once: on the page's close or failure,
// or, when the page never reports, when the watchdog runs out.
class YandexWebGlImplementation final : public IAdsImplementation, private BaseLogScript {
public:
    // Far beyond any portal ad a player sits through; only a page that lost the ad reaches it.
    static constexpr double SHOW_WATCHDOG_SECONDS = 180.0;

    // `coroutinePlayer` hosts the watchdog; it lives as long as the process.
    explicit YandexWebGlImplementation(Component* coroutinePlayer);
    ~YandexWebGlImplementation() override;

    void Inject(IExternalCmdsService& externalCmdsService);

    std::string ImplId() const override { return "YandexWebGl"; }
    std::string Description() const override { return "Web GL java"; }
    std::string PriorityId() const override { return "yandex_webgl"; }

    void Init(const std::vector<AdsType>& adsTypes) override { (void)adsTypes; }
    void ShowReward(RewardCallback closeCallback) override;
    void ShowRewardedInterstitial(RewardCallback closeCallback) override;
    void ShowInterstitial(CloseCallback closeCallback) override;
    void ShowBanner() override;
    void HideBanner() override {}
    BannerSize GetBannerSize() const override { return {}; }

    bool AppOpen_IsPaused() const override { return false; }
    void SetAppOpen_IsPaused(bool paused) override { (void)paused; }
    int SubscribeAppOpen_OnBeforeShow(AppOpenHandler handler) override { return _onBeforeShow.Subscribe(std::move(handler)); }
    void UnsubscribeAppOpen_OnBeforeShow(int token) override { _onBeforeShow.Unsubscribe(token); }
    int SubscribeAppOpen_OnAfterClose(AppOpenHandler handler) override { return _onAfterClose.Subscribe(std::move(handler)); }
    void UnsubscribeAppOpen_OnAfterClose(int token) override { _onAfterClose.Unsubscribe(token); }

    // Interstitials and rewarded videos, while a page hosts the game and none of them is on screen.
    bool IsReadyForShow(AdsType adsType) const override;
    // True for the kind the page is showing; the page shows no banner or app-open ad of its own.
    bool IsExecutionNow(AdsType adsType) const override;
    void Dispose() override;

private:
    enum class Showing { Nothing, Interstitial, Reward };

    void OnExternalCmdRecieved(ExternalRecieveCmdId cmdId);
    void Begin(Showing kind, ExternalSendingCmdId command);
    void CompleteReward(bool rewarded);
    void CompleteInterstitial();
    void StartWatchdog();
    void StopWatchdog();
    void OnWatchdog();
    static Routine CorWatchdog(YandexWebGlImplementation* self, unsigned generation);

    IExternalCmdsService* _externalCmdsService = nullptr;
    // The channel is a scene component, which a shutting-down world may end before this source.
    Ref<Component> _channelComponent;
    bool _channelIsComponent = false;
    int _subscription = -1;
    RewardCallback _rewardCloseCallback;
    CloseCallback _interstitialCloseCallback;
    bool _isRewardRecieved = false;
    Showing _showing = Showing::Nothing;
    Ref<Component> _coroutinePlayer;
    RoutineHandle _watchdog;
    unsigned _watchdogGeneration = 0;
    Event<> _onBeforeShow;
    Event<> _onAfterClose;
};

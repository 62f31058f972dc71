#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/core/ANetworkAdsImplementation.h"
#include "ads/core/InitState.h"
#include "ads/core/ReportGate.h"
#include "app/core/AppConfig.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/core/RoutineHandle.h"
#include "platform/kidoz/KidozEvent.h"

class Component;
class DiContainer;
class IMainThreadExecutor;
class IReachability;
class KidozBanner;
class KidozInterstitial;
class KidozReward;
class KidozSdk;

// The ads service's source for the Kidoz network: waits for the internet, starts the SDK once per
// process through its events (no polling, no consent wait), then keeps an interstitial, a
// rewarded video and a banner loading and showing. It has no rewarded interstitial and no
// app-open ad. The security token goes to the SDK only, never into a log line.
class KidozImplementation final : public ANetworkAdsImplementation {
public:
    static constexpr const char* IMPL_ID = "Kidoz";
    static constexpr const char* PRIORITY_ID = "kidoz_standalone";
    static constexpr const char* DESCRIPTION = "Standalone 8.9.7";

    // Needs KidozSdk and IAppConfigProvider bound; Screen, IReachability are used when bound.
    explicit KidozImplementation(DiContainer& diContainer);
    ~KidozImplementation() override;

    std::string ImplId() const override { return IMPL_ID; }
    std::string Description() const override { return DESCRIPTION; }
    std::string PriorityId() const override { return PRIORITY_ID; }

    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(RewardCallback closeCallback) override;
    void ShowInterstitial(CloseCallback closeCallback) override;
    void ShowBanner() override;
    void HideBanner() override;
    BannerSize GetBannerSize() const override;

    // Throws "Kidoz init error!" unless this is the process's first start of the SDK.
    void InitKidoz(std::function<void()> onFinish);
    KidozInterstitial& Interstitial() { return *_interstitial; }
    KidozReward& Reward() { return *_reward; }
    KidozBanner& Banner() { return *_banner; }

    static InitState State() { return _state; }
    // The SDK starts once per process; tests that make a fresh one in the same process reset this.
    static void ResetStateForTests() { _state = InitState::NotStarted; }

private:
    void Continue(const std::vector<AdsType>& adsTypes);
    void OnInitSucces(const std::string& value);
    void OnInitError(const std::string& message);
    // Subscribes `handler` to an init event; it runs on the main thread while this source lives.
    int SubscribeInit(KidozEvent event, std::function<void(KidozImplementation&, const std::string&)> handler);

    DiContainer& _diContainer;
    KidozSdk& _sdk;  // process-wide, bound before the ads service
    std::unique_ptr<KidozBanner> _banner;
    std::unique_ptr<KidozInterstitial> _interstitial;
    std::unique_ptr<KidozReward> _reward;
    Ref<Component> _globalCoroutinePlayer;
    IMainThreadExecutor* _mainThreadExecutor = nullptr;  // process-wide
    const IReachability* _reachability = nullptr;        // process-wide; none counts as online
    AppConfig _appConfig;
    bool _isInitedAready = false;
    inline static InitState _state = InitState::NotStarted;
    std::function<void()> _onFinish;
    RoutineHandle _cor_waitForInternet;
    bool _waitingForInternet = false;
    std::vector<int> _initTokens;
    std::shared_ptr<ReportGate> _reports = std::make_shared<ReportGate>();
};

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
#include "platform/unityads/UnityAdsInitializationError.h"

class Component;
class DiContainer;
class IMainThreadExecutor;
class IReachability;
class UnityAdsBanner;
class UnityAdsInterstitial;
class UnityAdsReward;
class UnityAdsSdk;

// The ads service's source for the Unity Ads network: waits for the internet, starts the SDK once
// per process, then keeps an interstitial, a rewarded video and a banner loading and showing. It
// has no rewarded interstitial and no app-open ad. The SDK's start is reported on its own thread
// and also polled every frame; either way it is handled once, on the main thread.
class UnityAdsImplementation final : public ANetworkAdsImplementation {
public:
    static constexpr const char* IMPL_ID = "UnityAds";
    static constexpr const char* PRIORITY_ID = "unityads_standalone";

    // Needs UnityAdsSdk and IAppConfigProvider bound; Screen, IReachability are used when bound.
    explicit UnityAdsImplementation(DiContainer& diContainer);
    ~UnityAdsImplementation() override;

    std::string ImplId() const override { return IMPL_ID; }
    std::string Description() const override;
    std::string PriorityId() const override { return PRIORITY_ID; }

    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(RewardCallback closeCallback) override;
    void ShowInterstitial(CloseCallback closeCallback) override;
    void ShowBanner() override;
    void HideBanner() override;
    BannerSize GetBannerSize() const override;

    // Throws "UnityAds init error!" unless this is the process's first start of the SDK.
    void InitUnityAds(std::function<void()> onFinish);
    UnityAdsInterstitial& Interstitial() { return *_interstitial; }
    UnityAdsReward& Reward() { return *_reward; }
    UnityAdsBanner& Banner() { return *_banner; }

    static InitState State() { return _state; }
    // The SDK starts once per process; tests that make a fresh one in the same process reset this.
    static void ResetStateForTests() { _state = InitState::NotStarted; }

private:
    class InitListener;

    void Continue(const std::vector<AdsType>& adsTypes);
    void OnInitializationComplete();
    void OnInitializationFailed(UnityAdsInitializationError error, const std::string& message);
    Routine CorWaitInit();
    void Start(Routine routine, RoutineHandle& handle);

    DiContainer& _diContainer;
    UnityAdsSdk& _sdk;  // process-wide, bound before the ads service
    std::unique_ptr<UnityAdsInterstitial> _interstitial;
    std::unique_ptr<UnityAdsBanner> _banner;
    std::unique_ptr<UnityAdsReward> _reward;
    Ref<Component> _globalCoroutinePlayer;
    IMainThreadExecutor* _mainThreadExecutor = nullptr;  // process-wide
    const IReachability* _reachability = nullptr;        // process-wide; none counts as online
    AppConfig _appConfig;
    mutable std::string _version_val;
    bool _isInitedAready = false;
    inline static InitState _state = InitState::NotStarted;
    std::function<void()> _onFinish;
    RoutineHandle _cor_waitInit;
    RoutineHandle _cor_waitForInternet;
    bool _waitingForInternet = false;
    bool _pollingInit = false;
    std::shared_ptr<ReportGate> _reports = std::make_shared<ReportGate>();
    std::shared_ptr<InitListener> _initListener;
};

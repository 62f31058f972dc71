/*
 * Adapts the AdMob units to the common ad-source interface. Show, hide and banner-size calls go
 * straight to the unit serving that kind, which makes its own readiness check and later runs the
 * caller's callback. App-open pausing and events are forwarded the same way, so this class keeps
 * no copy of that state. Initialisation state is static and shared by all instances, while the
 * units, the wait objects and the list of used units belong to one instance.
 */
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/admob/AWaitFor.h"
#include "ads/admob/AdmobAppOpen.h"
#include "ads/admob/AdmobBanner.h"
#include "ads/admob/AdmobInterstitial.h"
#include "ads/admob/AdmobReward.h"
#include "ads/admob/AdmobRewardedInterstitial.h"
#include "ads/core/IAdsImplementation.h"
#include "ads/core/InitState.h"
#include "app/core/AppConfig.h"

class DiContainer;
class GlobalCoroutinePlayer;
class IMainThreadExecutor;

namespace GoogleMobileAds {
class MobileAds;
}

// The ads service's source for the AdMob network: waits until the device is online and the
// consent SDK allows ad requests, initialises the ads SDK once per process, then keeps one unit
// per requested kind loading, showing and reloading.
class AdmobImplementation final : public IAdsImplementation {
public:
    static constexpr const char* INIT_ERROR = "AdMob init error!";
    // The lower-case form of the ImplId text; the two differ only in case, so they are not
    // interchangeable in an exact comparison.
    static constexpr const char* PRIORITY_ID = "admob";

    explicit AdmobImplementation(DiContainer& diContainer);
    ~AdmobImplementation() override;

    std::string ImplId() const override { return "Admob"; }
    std::string Description() const override { return "AdMob 8.5.1 (UA 3.8.0 + Kidoz 8.9.7)"; }
    std::string PriorityId() const override { return PRIORITY_ID; }

    void Init(const std::vector<AdsType>& adsTypes) override;
    // The three full-screen shows pass the callback on and return. A unit that is not ready drops
    // the callback without calling it, so a caller that needs an answer must check readiness
    // first. The unit pointer is dereferenced unchecked, so the unit must already exist.
    void ShowReward(RewardCallback closeCallback) override { _reward->Show(std::move(closeCallback)); }
    void ShowRewardedInterstitial(RewardCallback closeCallback) override {
        _rewardedInterstitial->Show(std::move(closeCallback));
    }
    void ShowInterstitial(CloseCallback closeCallback) override { _interstitial->Show(std::move(closeCallback)); }
    void ShowBanner() override { _banner->Show(); }
    void HideBanner() override { _banner->Hide(); }
    BannerSize GetBannerSize() const override { return _banner->GetBannerSize(); }

    bool AppOpen_IsPaused() const override { return _appOpen->IsPaused(); }
    void SetAppOpen_IsPaused(bool paused) override { _appOpen->SetIsPaused(paused); }
    // The token belongs to the event that issued it: one from the before-show event must go back
    // to the before-show unsubscribe, not to the after-close one.
    int SubscribeAppOpen_OnBeforeShow(AppOpenHandler handler) override {
        return _appOpen->OnBeforeShow().Subscribe(std::move(handler));
    }
    void UnsubscribeAppOpen_OnBeforeShow(int token) override { _appOpen->OnBeforeShow().Unsubscribe(token); }
    int SubscribeAppOpen_OnAfterClose(AppOpenHandler handler) override {
        return _appOpen->OnAfterClose().Subscribe(std::move(handler));
    }
    void UnsubscribeAppOpen_OnAfterClose(int token) override { _appOpen->OnAfterClose().Unsubscribe(token); }

    bool IsReadyForShow(AdsType adsType) const override;
    bool IsExecutionNow(AdsType adsType) const override;
    void Dispose() override;

    // The process-wide state of the ads SDK's initialisation.
    static InitState State() { return _state; }
    // Tests that start the SDK more than once in one process begin from here.
    static void ResetStateForTests() { _state = InitState::NotStarted; }

    // A reference to the live list, not a copy; the pointers in it are usable only as long as this
    // source lives.
    const std::vector<BaseAdScript*>& UsedUnits() const { return _ads; }
    AdmobInterstitial& Interstitial() { return *_interstitial; }
    AdmobReward& Reward() { return *_reward; }
    AdmobRewardedInterstitial& RewardedInterstitial() { return *_rewardedInterstitial; }
    AdmobBanner& Banner() { return *_banner; }
    AdmobAppOpen& AppOpen() { return *_appOpen; }
    // False before the wait object has been created as well as once it has stopped waiting, so
    // false alone does not mean that the device is online.
    bool IsWaitingForInternet() const { return _internetReachability != nullptr && _internetReachability->IsWaiting(); }
    bool IsWaitingForConsent() const { return _canRequestAds != nullptr && _canRequestAds->IsWaiting(); }

private:
    // Being a set, the argument holds each kind once and is walked in enum order rather than in
    // the order of the request.
    void InitAds(const std::set<AdsType>& adsTypes);
    void InitAdmob(std::function<void()> onFinish);
    std::vector<BaseAdScript*> Matches(AdsType adsType, const char* duplicateMessage) const;
    const MobileStoreConfig* StoreConfig() const;

    // Static, so it outlives any single source: a second instance in the same process sees the
    // state the first one left.
    static inline InitState _state = InitState::NotStarted;

    DiContainer& _diContainer;  // owns every service; outlives this source
    GoogleMobileAds::MobileAds* _sdk = nullptr;
    AppConfig _appConfig;
    std::unique_ptr<AdmobInterstitial> _interstitial;
    std::unique_ptr<AdmobReward> _reward;
    std::unique_ptr<AdmobRewardedInterstitial> _rewardedInterstitial;
    std::unique_ptr<AdmobBanner> _banner;
    std::unique_ptr<AdmobAppOpen> _appOpen;
    // Plain pointers without ownership; the unique_ptr members above hold the units.
    std::vector<BaseAdScript*> _ads;
    GlobalCoroutinePlayer* _globalCoroutinePlayer = nullptr;
    IMainThreadExecutor* _mainThreadExecutor = nullptr;
    std::unique_ptr<WaitForInternetReachability> _internetReachability;
    std::unique_ptr<WaitForCanRequestAds> _canRequestAds;
    // Lets late callbacks hold a weak copy and find out whether this source still exists. It is
    // declared last and therefore destroyed first, so weak copies have expired before the units
    // and wait objects above are torn down.
    std::shared_ptr<AdmobImplementation*> _life = std::make_shared<AdmobImplementation*>(this);
};

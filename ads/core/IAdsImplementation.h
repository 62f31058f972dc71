#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ads/core/AdsType.h"
#include "ads/core/BannerSize.h"

// The contract of one ad source: every network adapter and both house-ad sources. All calls
// and callbacks happen on the main thread; a close callback may be empty.
class IAdsImplementation {
public:
    using RewardCallback = std::function<void(bool rewarded)>;
    using CloseCallback = std::function<void()>;
    using AppOpenHandler = std::function<void()>;

    virtual ~IAdsImplementation() = default;

    virtual std::string ImplId() const = 0;
    virtual std::string Description() const = 0;
    // The lower-case key the remote priority file lists this source under.
    virtual std::string PriorityId() const = 0;

    // Called at most once.
    virtual void Init(const std::vector<AdsType>& adsTypes) = 0;
    virtual void ShowReward(RewardCallback closeCallback) = 0;
    virtual void ShowRewardedInterstitial(RewardCallback closeCallback) = 0;
    virtual void ShowInterstitial(CloseCallback closeCallback) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual BannerSize GetBannerSize() const = 0;

    virtual bool AppOpen_IsPaused() const = 0;
    virtual void SetAppOpen_IsPaused(bool paused) = 0;
    // Raised just before this source shows an app-open ad; the token unsubscribes.
    virtual int SubscribeAppOpen_OnBeforeShow(AppOpenHandler handler) = 0;
    virtual void UnsubscribeAppOpen_OnBeforeShow(int token) = 0;
    // Raised after that ad closed, or failed to show after OnBeforeShow.
    virtual int SubscribeAppOpen_OnAfterClose(AppOpenHandler handler) = 0;
    virtual void UnsubscribeAppOpen_OnAfterClose(int token) = 0;

    virtual bool IsReadyForShow(AdsType adsType) const = 0;
    virtual bool IsExecutionNow(AdsType adsType) const = 0;
    virtual void Dispose() = 0;
};

/*
 * Declares the contract through which game code starts, shows, hides and suspends ads without
 * seeing the networks behind it. Full-screen shows hand their outcome back through a callback,
 * while banners are switched on and off and announce changes to subscribers, who can then read the
 * size again. Pausing is per ad kind and per suspender, so Pause and Resume have to be given the
 * same address.
 */
#pragma once
#include <functional>
#include <vector>

#include "ads/core/AdsType.h"
#include "ads/core/BannerSize.h"

// The game's only entry to advertising. A suspender is any object; its address is its identity.
class IAdsService {
public:
    using RewardCallback = std::function<void(bool rewarded)>;
    using CloseCallback = std::function<void()>;

    virtual ~IAdsService() = default;

    // Raised whenever a banner was shown, hidden or replaced.
    virtual int SubscribeOnBannerStateUpdated(std::function<void()> handler) = 0;
    // Takes the token the subscription returned. UiSaveAreaAnchor keeps 0 for "not subscribed", so
    // a real token must not be 0.
    virtual void UnsubscribeOnBannerStateUpdated(int token) = 0;

    virtual void Init(const std::vector<AdsType>& adsTypes) = 0;
    virtual void ShowReward(RewardCallback closeCallback) = 0;
    virtual void ShowRewardedInterstitial(RewardCallback closeCallback) = 0;
    virtual void ShowInterstitial(CloseCallback closeCallback) = 0;
    virtual bool IsInterstitialOnCooldown() const = 0;
    virtual void ShowBanners() = 0;
    virtual void HideBanners() = 0;
    virtual bool IsBannerShowed() const = 0;
    virtual bool IsBannerPaused() const = 0;
    // The height is in screen pixels; UiSaveAreaAnchor converts it to canvas units itself.
    virtual BannerSize GetBannerSize() const = 0;
    virtual void Pause(AdsType adsType, const void* suspender) = 0;
    virtual void Resume(AdsType adsType, const void* suspender) = 0;
    virtual bool SupportedInThisPlatform() const = 0;
    virtual bool SupportedInThisPlatform(AdsType adsType) const = 0;
    virtual bool IsReadyForShow(AdsType adsType) const = 0;
    virtual bool IsReadyForShow_RealAd(AdsType adsType) const = 0;
    virtual bool IsAnyFullscreenAdsShowing() const = 0;
};

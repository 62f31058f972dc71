/*
 * Passes each ad request on to the scene's CrossPromoAdsView, looked up anew on every call because
 * it may be absent. Without a view this class answers itself: rewarded kinds report failure, an
 * interstitial reports its close, and banner calls do nothing. Init records the kinds that
 * IsReadyForShow will later accept.
 */
#include "ads/houseads/AHouseAdsImplementation.h"

#include <algorithm>

void AHouseAdsImplementation::Init(const std::vector<AdsType>& adsTypes) {
    _initedAdsTypes = adsTypes;
    if (CrossPromoAdsView* view = View(); view != nullptr) {
        view->Init();
    }
    // Runs with or without a view, so a subclass hook must not count on one.
    OnInited();
}

void AHouseAdsImplementation::ShowReward(RewardCallback closeCallback) {
    if (CrossPromoAdsView* view = View(); view != nullptr) {
        view->ShowReward(std::move(closeCallback));
    } else if (closeCallback) {
        // A caller waiting for the close still gets its answer; the check above avoids calling an
        // empty std::function, which throws.
        closeCallback(false);
    }
}

void AHouseAdsImplementation::ShowRewardedInterstitial(RewardCallback closeCallback) {
    if (CrossPromoAdsView* view = View(); view != nullptr) {
        view->ShowRewardedInterstitial(std::move(closeCallback));
    } else if (closeCallback) {
        closeCallback(false);
    }
}

void AHouseAdsImplementation::ShowInterstitial(CloseCallback closeCallback) {
    if (CrossPromoAdsView* view = View(); view != nullptr) {
        view->ShowInterstitial(std::move(closeCallback));
    } else if (closeCallback) {
        closeCallback();
    }
}

void AHouseAdsImplementation::ShowBanner() {
    if (CrossPromoAdsView* view = View(); view != nullptr) {
        view->ShowBanner();
    }
}

void AHouseAdsImplementation::HideBanner() {
    if (CrossPromoAdsView* view = View(); view != nullptr) {
        view->HideBanner();
    }
}

BannerSize AHouseAdsImplementation::GetBannerSize() const {
    CrossPromoAdsView* view = View();
    return view != nullptr ? view->GetBannerSize() : BannerSize{};
}

bool AHouseAdsImplementation::IsReadyForShow(AdsType adsType) const {
    // A house ad that could not open (no view, nothing to promote) is not ready, so the service
    // looks elsewhere and callers take their no-ad path, as a locked item's wait does.
    CrossPromoAdsView* view = View();
    // Nothing is ready before Init. CanShow comes last because it may load a window's
    // configuration, which is wasted work for a kind that was not started.
    return _initedAdsTypes && view != nullptr &&
           std::find(_initedAdsTypes->begin(), _initedAdsTypes->end(), adsType) != _initedAdsTypes->end() &&
           view->CanShow(adsType);
}

bool AHouseAdsImplementation::IsExecutionNow(AdsType adsType) const {
    CrossPromoAdsView* view = View();
    return view != nullptr && view->IsWindowActive(adsType);
}

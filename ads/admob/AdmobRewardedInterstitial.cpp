/*
 * Runs the rewarded interstitial on top of the shared full-screen unit. Show clears the reward
 * flag, the SDK's reward callback sets it, and the close passes on whatever it holds at that
 * moment. After the report the used ad is destroyed and a new one requested.
 */
#include "ads/admob/AdmobRewardedInterstitial.h"

#include "platform/gma/RewardedInterstitialAd.h"

void AdmobRewardedInterstitial::Show(std::function<void(bool rewarded)> callOnClose) {
    if (!IsReadyToShow()) {
        return;
    }
    // The flag outlives a show, so it must be reset here or an earlier reward would count for this
    // ad.
    _isPlayerEarnReward = false;
    BeginShow(std::move(callOnClose));
}

void AdmobRewardedInterstitial::RequestLoad(GoogleMobileAds::MobileAds& sdk, const GoogleMobileAds::AdRequest& request,
                                            LoadDone done) {
    GoogleMobileAds::RewardedInterstitialAd::Load(
        sdk, AdUnitId(), request,
        [done](std::shared_ptr<GoogleMobileAds::RewardedInterstitialAd> ad, std::optional<GoogleMobileAds::LoadAdError> error) {
            done(std::move(ad), std::move(error));
        });
}

// The cast holds because RequestLoad loads only this ad type into the unit.
void AdmobRewardedInterstitial::ShowSdkAd() { static_cast<GoogleMobileAds::RewardedInterstitialAd&>(*_ad).Show(RewardHandler()); }

void AdmobRewardedInterstitial::OnEarnedReward() {
    ScriptLog("OnEarnedReward ");
    _isPlayerEarnReward = true;
}

void AdmobRewardedInterstitial::OnClosed() {
    ScriptLog(std::string("OnClosed: gain=") + (_isPlayerEarnReward ? "True" : "False"));
    ReportClose(_isPlayerEarnReward);
    DestroyAd();
    RequestNewAdAfter(WaitAfterNormal());
}

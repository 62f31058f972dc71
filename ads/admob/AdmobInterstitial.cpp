/*
 * Loads and shows interstitials by filling in the steps that the shared full-screen unit leaves
 * open. A load hands the ad to the base through the done callback, Show starts the base's show
 * sequence, and the close reports, drops the used ad and asks for the next one.
 */
#include "ads/admob/AdmobInterstitial.h"

#include "platform/gma/InterstitialAd.h"

void AdmobInterstitial::Show(std::function<void()> callOnClose) {
    if (!IsReadyToShow()) {
        return;
    }
    // The base reports a close with a reward flag; an interstitial has none, so the wrapper
    // discards it and also allows an empty callback.
    BeginShow([callOnClose = std::move(callOnClose)](bool) {
        if (callOnClose) {
            callOnClose();
        }
    });
}

void AdmobInterstitial::RequestLoad(GoogleMobileAds::MobileAds& sdk, const GoogleMobileAds::AdRequest& request, LoadDone done) {
    GoogleMobileAds::InterstitialAd::Load(
        sdk, AdUnitId(), request,
        [done](std::shared_ptr<GoogleMobileAds::InterstitialAd> ad, std::optional<GoogleMobileAds::LoadAdError> error) {
            done(std::move(ad), std::move(error));
        });
}

// The cast relies on RequestLoad, which loads only InterstitialAd objects for this unit.
void AdmobInterstitial::ShowSdkAd() { static_cast<GoogleMobileAds::InterstitialAd&>(*_ad).Show(); }

void AdmobInterstitial::OnClosed() {
    ScriptLog("OnClosed");
    ReportClose(false);
    DestroyAd();
    RequestNewAdAfter(WaitAfterNormal());
}

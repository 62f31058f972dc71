/*
 * Adapts the shared full-screen cycle to interstitials: it names their events, makes the SDK calls
 * and ends a show as soon as the close arrives.
 */
#include "ads/kidoz/KidozInterstitial.h"

#include "platform/kidoz/KidozSdk.h"

KidozInterstitial::KidozInterstitial(KidozSdk& sdk)
    : KidozFullScreenUnit(AdsType::Interstitial, sdk, "Kidoz - Interstitial",
                          {KidozEvent::InterstitialOpen, KidozEvent::InterstitialClose, KidozEvent::InterstitialReady,
                           KidozEvent::InterstitialLoadFailed, KidozEvent::InterstitialNoOffers}) {}

void KidozInterstitial::Show(std::function<void()> callOnClose) {
    std::function<void(bool)> onClose;
    // An empty callback stays empty, as a wrapper around it would pass EndShow's test and then
    // throw std::bad_function_call.
    if (callOnClose) {
        onClose = [callOnClose = std::move(callOnClose)](bool) { callOnClose(); };
    }
    ShowAd(std::move(onClose));
}

void KidozInterstitial::SdkLoad() { Sdk().LoadInterstitialAd(false); }

void KidozInterstitial::SdkShow() { Sdk().ShowInterstitial(); }

void KidozInterstitial::OnClose() {
    ScriptLog("OnClosed");
    EndShow(false, StoreConfig().Kidoz_waitLoadAfterNormalSeconds);
}

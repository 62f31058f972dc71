/*
 * Adapts the shared full-screen show to a close callback without arguments, since an interstitial
 * has no reward to report.
 */
#include "ads/unityads/UnityAdsInterstitial.h"

void UnityAdsInterstitial::Show(std::function<void()> callOnClose) {
    std::function<void(bool)> onClose;
    // An empty callback stays empty; wrapped, it would look callable and throw when invoked.
    if (callOnClose) {
        onClose = [callOnClose = std::move(callOnClose)](bool) { callOnClose(); };
    }
    ShowAd(std::move(onClose));
}

bool UnityAdsInterstitial::OnClosed(UnityAdsShowCompletionState state) {
    (void)state;
    ScriptLog("OnClosed");
    return false;
}

/*
 * Forwards button presses to the ads service and writes each full-screen request, then its
 * outcome, through Report to the log and the label. The three full-screen requests capture a Ref
 * to the panel, so a late answer can find out whether the panel still exists. The banner calls
 * pass straight through and report nothing.
 */
#include "ads/core/AdsRequestPanel.h"

#include "platform/engine/core/Log.h"

void AdsRequestPanel::Report(const std::string& result) {
    Log::Info("AdsRequestPanel - " + result);
    // The label is optional; without one the result still reaches the log.
    if (Text* label = _resultText.Get(); label != nullptr) {
        label->SetText(result);
    }
}

void AdsRequestPanel::RequestInterstitial() {
    if (_adsService == nullptr) {
        return;
    }
    // Reported before the call because the service may answer at once, for instance when no source
    // is ready, and the label must end on the answer.
    Report("Interstitial: requested");
    // The answer may come after this scene is gone; the handle then reads empty.
    Ref<AdsRequestPanel> self = this;
    _adsService->ShowInterstitial([self] {
        if (AdsRequestPanel* panel = self.Get(); panel != nullptr) {
            panel->Report("Interstitial: closed");
        }
    });
}

void AdsRequestPanel::RequestReward() {
    if (_adsService == nullptr) {
        return;
    }
    Report("Reward: requested");
    Ref<AdsRequestPanel> self = this;
    _adsService->ShowReward([self](bool rewarded) {
        if (AdsRequestPanel* panel = self.Get(); panel != nullptr) {
            panel->Report(std::string("Reward: ") + (rewarded ? "true" : "false"));
        }
    });
}

void AdsRequestPanel::RequestRewardedInterstitial() {
    if (_adsService == nullptr) {
        return;
    }
    Report("RewardedInterstitial: requested");
    Ref<AdsRequestPanel> self = this;
    _adsService->ShowRewardedInterstitial([self](bool rewarded) {
        if (AdsRequestPanel* panel = self.Get(); panel != nullptr) {
            panel->Report(std::string("RewardedInterstitial: ") + (rewarded ? "true" : "false"));
        }
    });
}

void AdsRequestPanel::ShowBanners() {
    if (_adsService != nullptr) {
        _adsService->ShowBanners();
    }
}

void AdsRequestPanel::HideBanners() {
    if (_adsService != nullptr) {
        _adsService->HideBanners();
    }
}

/*
 * Runs the rewarded video and settles whether the player earned the reward before the close is
 * reported. The SDK's reward callback only sets a flag; the close reads it. If the flag is set,
 * the close is handled at once, otherwise a coroutine polls the flag every frame for a short time.
 * Both paths end in HandleOnClose, which reports, drops the ad and schedules the next load.
 */
#include "ads/admob/AdmobReward.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/core/FloatText.h"
#include "platform/engine/core/Time.h"
#include "platform/gma/RewardedAd.h"

namespace {

std::string DoubleText(double value) { return FloatText::Shortest(value); }

}  // namespace

// Stops the wait here because the base part, which runs the coroutine, still exists at this point.
AdmobReward::~AdmobReward() { StopRewardWait(); }

void AdmobReward::Show(std::function<void(bool rewarded)> callOnClose) {
    if (!IsReadyToShow()) {
        return;
    }
    // Cleared before each show; a flag left over from the previous ad would make this close report
    // a reward nobody earned.
    _isPlayerEarnReward = false;
    BeginShow(std::move(callOnClose));
}

void AdmobReward::RequestLoad(GoogleMobileAds::MobileAds& sdk, const GoogleMobileAds::AdRequest& request, LoadDone done) {
    GoogleMobileAds::RewardedAd::Load(
        sdk, AdUnitId(), request,
        [done](std::shared_ptr<GoogleMobileAds::RewardedAd> ad, std::optional<GoogleMobileAds::LoadAdError> error) {
            done(std::move(ad), std::move(error));
        });
}

void AdmobReward::ShowSdkAd() { static_cast<GoogleMobileAds::RewardedAd&>(*_ad).Show(RewardHandler()); }

void AdmobReward::OnEarnedReward() {
    ScriptLog("OnEarnedReward ");
    _isPlayerEarnReward = true;
}

void AdmobReward::OnClosed() {
    ScriptLog(std::string("OnClosed: ") + (_isPlayerEarnReward ? "gained" : "No reward! WAIT!"));
    // The show is over, so the watchdog must not keep running through the reward wait.
    StopWatchdog();
    if (_isPlayerEarnReward) {
        HandleOnClose();
        return;
    }
    // Keeps at most one wait alive; two would each call HandleOnClose for the same show.
    StopRewardWait();
    _waitEarnReward = StartCoroutine(CorWaitEarnReward(Life(), REWARD_WAIT_SECONDS));
}

// Static, with only a weak handle to the unit, because the routine can be suspended while the unit
// is destroyed. The pointer is therefore fetched again after every suspension instead of being
// kept.
Routine AdmobReward::CorWaitEarnReward(std::weak_ptr<AdmobFullScreenUnit*> life, double maxTime) {
    auto unit = [&life]() -> AdmobReward* {
        std::shared_ptr<AdmobFullScreenUnit*> alive = life.lock();
        return alive != nullptr ? static_cast<AdmobReward*>(*alive) : nullptr;
    };
    AdmobReward* self = unit();
    Component* host = self != nullptr ? self->_coroutinePlayer.Get() : nullptr;
    if (host == nullptr) {
        co_return;
    }
    const Time& time = host->GetTime();
    double start = time.PreciseRealtime();
    // With a limit of 0.25 and a close at 10.00, a reward at 10.10 ends the loop on the next frame
    // checked. Without a reward, a frame at 10.24 goes on waiting and one at 10.26 ends the loop,
    // so the real wait can exceed the limit by up to a frame.
    while ((self = unit()) != nullptr && !self->_isPlayerEarnReward && time.PreciseRealtime() - start < maxTime) {
        co_await NextFrame{};
    }
    // The loop also ends when the unit is gone, so the pointer is checked again before use.
    if ((self = unit()) == nullptr) {
        co_return;
    }
    self->ScriptLog("Spend time: " + DoubleText(time.PreciseRealtime() - start));
    // Cleared before the report, so that the close callback sees no wait pending and nothing tries
    // to stop this routine while it is still running.
    self->_waitEarnReward = {};
    self->HandleOnClose();
}

void AdmobReward::HandleOnClose() {
    ScriptLog(std::string("HandleOnClose: gain=") + (_isPlayerEarnReward ? "True" : "False"));
    ReportClose(_isPlayerEarnReward);
    DestroyAd();
    RequestNewAdAfter(WaitAfterNormal());
}

void AdmobReward::StopRewardWait() {
    if (_waitEarnReward.IsValid()) {
        StopCoroutine(_waitEarnReward);
        _waitEarnReward = {};
    }
}

// Drops a pending wait first, so it cannot report a close of its own after the time-out has been
// handled.
void AdmobReward::OnShowTimedOut() {
    StopRewardWait();
    AdmobFullScreenUnit::OnShowTimedOut();
}

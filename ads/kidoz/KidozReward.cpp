/*
 * Adapts the shared full-screen cycle to rewarded ads, where the reward and the close are separate
 * events. Show clears the reward flag, RewardDone sets it, and OnClose ends the show at once or
 * starts a coroutine that polls the flag each frame for a short time.
 */
#include "ads/kidoz/KidozReward.h"

#include <sstream>

#include "platform/engine/core/Time.h"
#include "platform/kidoz/KidozSdk.h"

KidozReward::KidozReward(KidozSdk& sdk)
    : KidozFullScreenUnit(AdsType::Reward, sdk, "Kidoz - Reward",
                          {KidozEvent::RewardedOpen, KidozEvent::RewardedClose, KidozEvent::RewardedReady,
                           KidozEvent::RewardedLoadFailed, KidozEvent::RewardedNoOffers}) {}

KidozReward::~KidozReward() {
    // The base destructor would stop reports too late: by then this class's members are gone.
    StopReports();
    StopCoroutine(_waitEarnReward);
}

void KidozReward::SubscribeOwnEvents(KidozUnitEvents& events) {
    events.Subscribe(KidozEvent::RewardedVideoStarted, [this](const std::string&) { ScriptLog("OnRewardedStarted"); });
    events.Subscribe(KidozEvent::RewardDone, [this](const std::string&) {
        ScriptLog("OnRewardedDone");
        _isPlayerEarnReward = true;
    });
}

void KidozReward::Show(std::function<void(bool)> callOnClose) {
    // Tested before ShowAd does, so a refused Show does not wipe a reward already earned.
    if (!IsReadyToShow()) {
        return;
    }
    _isPlayerEarnReward = false;
    ShowAd(std::move(callOnClose));
}

void KidozReward::SdkLoad() { Sdk().LoadRewardedAd(false); }

void KidozReward::SdkShow() { Sdk().ShowRewarded(); }

void KidozReward::OnClose() {
    ScriptLog(std::string("OnClosed: ") + (_isPlayerEarnReward ? "gained" : "No reward! WAIT!"));
    if (_isPlayerEarnReward) {
        HandleOnClose();
        return;
    }
    StopCoroutine(_waitEarnReward);
    _waitEarnReward = {};
    _waitEarnReward = StartCoroutine(CorWaitEarnReward(REWARD_GRACE_SECONDS, [this] { HandleOnClose(); }));
}

Routine KidozReward::CorWaitEarnReward(double maxTime, std::function<void()> onEnd) {
    const Time& time = _coroutinePlayer.Get()->GetTime();
    double start = time.PreciseRealtime();
    // A reward 0.1 s after the close ends the wait on the next frame with a gain; with none, it
    // ends on the first frame at 0.25 s or later.
    while (!_isPlayerEarnReward && time.PreciseRealtime() - start < maxTime) {
        co_await NextFrame{};
    }
    std::ostringstream spent;
    spent << time.PreciseRealtime() - start;
    ScriptLog("Spend time: " + spent.str());
    _waitEarnReward = {};
    if (onEnd) {
        onEnd();
    }
}

void KidozReward::HandleOnClose() {
    ScriptLog(std::string("HandleOnClose: gain=") + (_isPlayerEarnReward ? "True" : "False"));
    EndShow(_isPlayerEarnReward, StoreConfig().Kidoz_waitLoadAfterNormalSeconds);
}

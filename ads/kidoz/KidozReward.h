#pragma once
#include <functional>

#include "ads/kidoz/KidozFullScreenUnit.h"

// The Kidoz rewarded video. The SDK may report the reward just after the close, so a close
// without a reward waits up to REWARD_GRACE_SECONDS of real time for it before answering.
class KidozReward final : public KidozFullScreenUnit {
public:
    static constexpr double REWARD_GRACE_SECONDS = 0.25;

    explicit KidozReward(KidozSdk& sdk);
    ~KidozReward() override;

    void Show(std::function<void(bool)> callOnClose);
    void HandleOnClose();
    bool IsPlayerEarnReward() const { return _isPlayerEarnReward; }
    bool IsWaitingForReward() const { return _waitEarnReward.IsValid(); }

protected:
    void SdkLoad() override;
    void SdkShow() override;
    void OnClose() override;
    void SubscribeOwnEvents(KidozUnitEvents& events) override;

private:
    Routine CorWaitEarnReward(double maxTime, std::function<void()> onEnd);

    bool _isPlayerEarnReward = false;
    RoutineHandle _waitEarnReward;
};

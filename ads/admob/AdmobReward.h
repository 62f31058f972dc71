#pragma once
#include <functional>
#include <memory>

#include "ads/admob/AdmobFullScreenUnit.h"
#include "platform/engine/core/Routine.h"

// The AdMob rewarded-video unit. The reward report may come after the close: a close without
// one waits up to REWARD_WAIT_SECONDS of real time for it before reporting.
class AdmobReward final : public AdmobFullScreenUnit {
public:
    static constexpr double REWARD_WAIT_SECONDS = 0.25;

    explicit AdmobReward(GoogleMobileAds::MobileAds* sdk) : AdmobFullScreenUnit(AdsType::Reward, sdk) {}
    ~AdmobReward() override;

    void Show(std::function<void(bool rewarded)> callOnClose);
    bool IsWaitingForReward() const { return _waitEarnReward.IsValid(); }

protected:
    std::string UnitName() const override { return "Admob - Reward"; }
    const std::string& AdUnitId() const override { return _mobileStoreConfig.Admob_idReward; }
    void RequestLoad(GoogleMobileAds::MobileAds& sdk, const GoogleMobileAds::AdRequest& request, LoadDone done) override;
    void ShowSdkAd() override;
    std::string LoadFailLine(const std::string& message) const override { return "OnLoadFail: '" + message; }
    std::string FailedToOpenLine(const std::string& message) const override { return "OnFailedToOpen: " + message; }
    void OnClosed() override;
    void OnEarnedReward() override;
    void OnShowTimedOut() override;

private:
    void HandleOnClose();
    void StopRewardWait();
    // Ends once the reward came or `maxTime` passed, then calls HandleOnClose if the unit lives.
    static Routine CorWaitEarnReward(std::weak_ptr<AdmobFullScreenUnit*> life, double maxTime);

    bool _isPlayerEarnReward = false;
    RoutineHandle _waitEarnReward;
};

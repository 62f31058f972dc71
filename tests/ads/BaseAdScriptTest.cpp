/*
 * Tests two base classes for ad sources through minimal subclasses. The ad unit base gets a
 * coroutine player and a main-thread executor in Init, and uses them for delayed reloads and for
 * passing reports to the main thread; both take effect only when the world is stepped. The dummy
 * source needs neither and answers within the call itself.
 */
#include "ads/core/BaseAdScript.h"

#include <gtest/gtest.h>

#include "ads/core/ADummyAdsImplementation.h"
#include "app/core/AppConfig.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/MainThreadDispatcher.h"
#include "platform/engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace {

class ProbeUnit final : public BaseAdScript {
public:
    ProbeUnit() : BaseAdScript(AdsType::Reward) { SetScriptName("Probe - Reward"); }
    // Must run before Wait or CallInMainThread, which depend on the player and the executor stored
    // here.
    void Init(Component& coroutinePlayer, IMainThreadExecutor& executor, const AppConfig& appConfig) override {
        (void)appConfig;
        SetCoroutinePlayer(coroutinePlayer);
        SetMaintThreadExecutor(executor);
    }
    bool IsReadyToShow() const override { return false; }
    bool IsExecutingNow() const override { return false; }
    void Dispose() override {}
};

class PlaceholderSource final : public ADummyAdsImplementation {
public:
    std::string ImplId() const override { return "Sandbox"; }
};

TEST(BaseAdScript, WaitCountsRealTimeSoAStoppedGameStillReloads) {
    auto world = World::CreateManual();
    auto& player = world->CreateObject("Player").AddComponent<GlobalCoroutinePlayer>();
    auto& dispatcher = world->CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    ProbeUnit unit;
    unit.Init(player, dispatcher, AppConfig{});
    // With the time scale at 0, scaled time stands still, so the wait can only end if it counts
    // real time.
    world->GetTime().SetTimeScale(0.0f);
    int reloads = 0;
    RoutineHandle wait = unit.Wait(1.0, [&reloads] { ++reloads; });
    unit.Wait(1.0, nullptr);  // an absent action just ends

    // Nine steps make 0.9 s, just under the 1 s wait; the next step of 0.15 s brings it to 1.05 s
    // and the action runs once.
    for (int i = 0; i < 9; ++i) {
        world->Step(0.1);
    }
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(world->Routines().IsRunning(wait));
    world->Step(0.15);
    EXPECT_EQ(reloads, 1);
    // Zero covers both waits, so the one without an action has ended too.
    EXPECT_EQ(world->Routines().RunningCount(), 0u);
}

TEST(BaseAdScript, ReportsAreHandedToTheMainThreadAndLogLinesCarryTheUnitsName) {
    auto world = World::CreateManual();
    auto& player = world->CreateObject("Player").AddComponent<GlobalCoroutinePlayer>();
    auto& dispatcher = world->CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    ProbeUnit unit;
    unit.Init(player, dispatcher, AppConfig{});
    LogCapture log;
    bool ran = false;
    unit.CallInMainThread([&ran] { ran = true; });
    // The action is only queued at this point, even though the call came from the main thread; the
    // dispatcher runs it during the next step.
    EXPECT_FALSE(ran);
    world->Step(0.1);
    EXPECT_TRUE(ran);
    unit.ScriptLog("OnLoaded");
    EXPECT_EQ(log.Count("Probe - Reward - OnLoaded"), 1u);
}

TEST(ADummyAdsImplementation, ServesNothingAndReportsEveryRequestAtOnce) {
    PlaceholderSource source;
    EXPECT_EQ(source.Description(), "DUMMY!");
    // The priority id is derived from the implementation id: "Sandbox" becomes lower case and gets
    // the ending "_dummy".
    EXPECT_EQ(source.PriorityId(), "sandbox_dummy");
    std::vector<std::string> reports;
    source.ShowReward([&reports](bool rewarded) { reports.push_back(rewarded ? "reward:true" : "reward:false"); });
    source.ShowRewardedInterstitial([&reports](bool rewarded) { reports.push_back(rewarded ? "ri:true" : "ri:false"); });
    source.ShowInterstitial([&reports] { reports.push_back("interstitial"); });
    source.ShowInterstitial(nullptr);
    source.ShowReward(nullptr);
    // Five requests give three reports, since the two without a callback are accepted and leave no
    // trace. The rewarded kinds report false, so no reward is granted.
    EXPECT_EQ(reports, (std::vector<std::string>{"reward:false", "ri:false", "interstitial"}));
    for (AdsType kind : {AdsType::Banner, AdsType::Interstitial, AdsType::Reward, AdsType::AppOpen}) {
        EXPECT_FALSE(source.IsReadyForShow(kind));
        EXPECT_FALSE(source.IsExecutionNow(kind));
    }
    EXPECT_EQ(source.GetBannerSize(), BannerSize{});
}

}  // namespace

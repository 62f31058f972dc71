/*
 * Drives the adapter through one full pass over five ad kinds while the sandbox SDK answers from a
 * worker thread in real time. The test thread steps the world, and StepUntil polls for the next
 * expected state, so no check depends on an exact delay. Consent comes first, then the adapter and
 * its loads, then one show after another, with each callback awaited before the next show begins.
 * The callbacks also compare their thread with the one the test started on, and that count must
 * still be zero at the end.
 */
#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "tests/ads/admob/AdmobFixture.h"

namespace {

using admob_test::AdmobFixture;

// The adapter against the sandbox SDK on its own worker thread in real time: every report
// crosses threads on its way to the units, as on a device.
class AdmobThreads : public AdmobFixture {
protected:
    // The limit applies to each wait, not to the whole test. The latencies set below are a few
    // hundredths of a second, so it is reached only when something never arrives.
    static constexpr auto DEADLINE = std::chrono::seconds(30);

    // Steps frames by the wall time that passed, so the game's real time keeps pace with the
    // SDK's, until `done` holds; false after the deadline.
    bool StepUntil(const std::function<bool()>& done) {
        using Clock = std::chrono::steady_clock;
        auto until = Clock::now() + DEADLINE;
        // The condition is checked before the clock, so a state that already holds returns true
        // without a sleep or a step.
        while (!done()) {
            if (Clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Clock::time_point now = Clock::now();
            // The step is the measured time, not the nominal 5 ms, because a sleep may last
            // longer: after 12 ms the world moves on by 0.012 s.
            world->Step(std::chrono::duration<double>(now - _lastStep).count());
            _lastStep = now;
        }
        return true;
    }
    // Kept between calls of StepUntil, so the time spent between two waits is made up in the first
    // step of the next one.
    std::chrono::steady_clock::time_point _lastStep = std::chrono::steady_clock::now();
    void CloseWhenItCanBeClosed() {
        // The window may not be up yet when this is called, so the null check has to come before
        // the countdown is asked. A failed assertion leaves only this helper, not the test that
        // called it.
        ASSERT_TRUE(StepUntil([this] { return Window() != nullptr && Window()->IsCountdownOver(); }));
        Window()->Close();
    }

    // Taken while the fixture is built, which gtest does on the same thread that then runs the
    // test body.
    const std::thread::id _main = std::this_thread::get_id();
    int _offMainThread = 0;
};

TEST_F(AdmobThreads, EveryUnitLoadsShowsAndReportsOnTheMainThreadOnce) {
    config.Store().Admob_useAppOpen = true;
    std::vector<std::string> fast;
    for (const char* kind : {"banner", "interstitial", "rewarded", "rewardedInterstitial", "appOpen"}) {
        fast.push_back(std::string("gma.ads.") + kind + ".latency=[0.01,0.03]");
        fast.push_back(std::string("gma.ads.") + kind + ".seconds=0.1");
    }
    fast.push_back("gma.init.latency=[0.01,0.02]");
    // With the reward set to come after the close, closing the window is not enough: the test has
    // to go on stepping until the callback has run.
    fast.push_back("gma.ads.rewarded.reward=\"afterClose\"");
    fast.push_back("gma.ads.rewarded.rewardDelay=0.05");
    fast.push_back("ump.update.latency=[0.01,0.02]");
    Build(fast, SandboxScheduler::Timing::RealTime, SandboxScheduler::Threading::Worker);
    ConsentRequestParameters parameters;
    parameters.consentDebugSettings.debugGeography = DebugGeography::NotEEA;
    ump->RequestConsentInfoUpdate(parameters, [](std::optional<FormError>) {});
    ASSERT_TRUE(StepUntil([this] { return ump->CanRequestAds(); }));

    adapter = std::make_unique<AdmobImplementation>(container);
    std::vector<std::string> appOpenEvents;
    auto onMain = [this] {
        if (std::this_thread::get_id() != _main) {
            ++_offMainThread;
        }
    };
    // The comma runs the thread check first and then records the event, both within the same
    // callback.
    adapter->SubscribeAppOpen_OnBeforeShow([&appOpenEvents, onMain] { onMain(), appOpenEvents.push_back("before"); });
    adapter->SubscribeAppOpen_OnAfterClose([&appOpenEvents, onMain] { onMain(), appOpenEvents.push_back("after"); });
    adapter->Init({AdsType::Banner, AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial, AdsType::AppOpen});
    const AdsType kinds[] = {AdsType::Banner, AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial,
                             AdsType::AppOpen};
    ASSERT_TRUE(StepUntil([this, &kinds] {
        return std::all_of(std::begin(kinds), std::end(kinds), [this](AdsType kind) { return adapter->IsReadyForShow(kind); });
    }));

    std::vector<bool> rewards;
    adapter->ShowReward([&rewards, onMain](bool rewarded) { onMain(), rewards.push_back(rewarded); });
    CloseWhenItCanBeClosed();
    ASSERT_TRUE(StepUntil([&rewards] { return !rewards.empty(); }));
    adapter->ShowRewardedInterstitial([&rewards, onMain](bool rewarded) { onMain(), rewards.push_back(rewarded); });
    CloseWhenItCanBeClosed();
    // Both rewarded kinds append to the same list, so the second show is finished when the size
    // reaches 2.
    ASSERT_TRUE(StepUntil([&rewards] { return rewards.size() == 2; }));
    int interstitialCloses = 0;
    adapter->ShowInterstitial([&interstitialCloses, onMain] { onMain(), ++interstitialCloses; });
    CloseWhenItCanBeClosed();
    ASSERT_TRUE(StepUntil([&interstitialCloses] { return interstitialCloses == 1; }));
    EXPECT_EQ(rewards, (std::vector<bool>{true, true}));

    adapter->ShowBanner();
    EXPECT_TRUE(adapter->IsExecutionNow(AdsType::Banner));
    adapter->HideBanner();

    // The app leaves the foreground and returns. No show is requested here, yet a window is
    // expected: the return itself brings up the app-open ad.
    environment->AppState().Notify(false);
    environment->AppState().Notify(true);
    CloseWhenItCanBeClosed();
    ASSERT_TRUE(StepUntil([&appOpenEvents] { return appOpenEvents.size() == 2; }));
    EXPECT_EQ(appOpenEvents, (std::vector<std::string>{"before", "after"}));

    // Every unit reloads after its show.
    ASSERT_TRUE(StepUntil([this, &kinds] {
        return std::all_of(std::begin(kinds), std::end(kinds), [this](AdsType kind) { return adapter->IsReadyForShow(kind); });
    }));
    // Counted again after the reloads, so a callback that came a second time in the meantime would
    // show up here.
    EXPECT_EQ(interstitialCloses, 1);
    EXPECT_EQ(rewards.size(), 2u);
    EXPECT_EQ(_offMainThread, 0);
    adapter.reset();  // reports still on their way find the units gone
    for (int i = 0; i < 10; ++i) {
        world->Step(0.02);
    }
}

}  // namespace

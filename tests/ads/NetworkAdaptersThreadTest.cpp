/*
 * Drives the Unity Ads and Kidoz adapters against sandbox SDKs that report from worker threads in
 * real time, and checks loading, showing, rewards and teardown across that boundary. The fixture's
 * constructor chooses threads and profiles before an adapter starts, because the sandbox
 * environment is built once, on first use. The tests then alternate frames with short sleeps, so
 * that reports have time to arrive and a frame to be handled in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/ads/SandboxNetworkFixture.h"

namespace network_adapters_thread_test {

using ads_test::SandboxNetworkFixture;

std::vector<std::string> Quick() {
    std::vector<std::string> overrides;
    for (const char* sdk : {"unityads", "kidoz"}) {
        overrides.push_back(std::string(sdk) + ".init.latency=[0.001,0.004]");
        for (const char* kind : {"banner", "interstitial", "rewarded"}) {
            // Builds keys such as "kidoz.ads.rewarded.fill=1"; one init line and three lines for
            // each of three kinds give 10 overrides per SDK, 20 in all.
            std::string ad = std::string(sdk) + ".ads." + kind + ".";
            overrides.push_back(ad + "latency=[0.001,0.004]");
            overrides.push_back(ad + "fill=1");
            overrides.push_back(ad + "reward=\"beforeClose\"");
        }
    }
    return overrides;
}

// Both stand-ins report on their own worker threads; the adapters hand every report to the main
// thread, which this test drives frame by frame.
class NetworkAdaptersThreadTest : public SandboxNetworkFixture {
protected:
    NetworkAdaptersThreadTest() {
        UseRealThreads();
        Profiles(Quick());
    }

    template <class Predicate>
    bool Within(Predicate done, double seconds = 20.0) {
        // The limit is wall-clock time because the workers do not follow the stepped clock.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            world->Step(FRAME);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(NetworkAdaptersThreadTest, BothNetworksStartLoadAndRewardAcrossTheirThreads) {
    UnityAdsImplementation& unityAds = StartUnity();
    KidozImplementation& kidozAds = StartKidoz();
    auto allReady = [](IAdsImplementation& source) {
        return source.IsReadyForShow(AdsType::Reward) && source.IsReadyForShow(AdsType::Interstitial) &&
               source.IsReadyForShow(AdsType::Banner);
    };
    ASSERT_TRUE(Within([&] { return allReady(unityAds) && allReady(kidozAds); }));
    for (IAdsImplementation* source : std::vector<IAdsImplementation*>{&unityAds, &kidozAds}) {
        // A list rather than a flag, so that a second answer would show as an extra element.
        std::vector<bool> answers;
        source->ShowReward([&answers](bool gain) { answers.push_back(gain); });
        ASSERT_TRUE(Within([&] { return source->IsExecutionNow(AdsType::Reward); })) << source->ImplId();
        ASSERT_TRUE(presenter->Close(0, true));
        ASSERT_TRUE(Within([&] { return !answers.empty(); })) << source->ImplId();
        EXPECT_EQ(answers, std::vector<bool>{true}) << source->ImplId();
        source->ShowBanner();
        EXPECT_TRUE(source->IsExecutionNow(AdsType::Banner));
        source->HideBanner();
    }
    EXPECT_TRUE(Within([&] { return allReady(unityAds) && allReady(kidozAds); }));
}

TEST_F(NetworkAdaptersThreadTest, AdaptersGoingAwayWhileReportsArriveAreNeverReached) {
    for (int round = 0; round < 25; ++round) {
        UnityAdsImplementation::ResetStateForTests();
        KidozImplementation::ResetStateForTests();
        StartUnity();
        StartKidoz();
        // The stop point moves from round to round: round 0 runs no frame, round 7 runs two with
        // 3.5 ms sleeps, round 24 runs four with 12 ms sleeps.
        for (int frame = 0; frame < round % 5; ++frame) {
            world->Step(FRAME);
            std::this_thread::sleep_for(std::chrono::microseconds(500 * round));
        }
        // Only the adapters go; the world and the environment live on, so late reports still have
        // a queue to enter.
        unity.reset();
        kidoz.reset();
    }
    // Reports still on their way land in the queue and find their units gone.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int frame = 0; frame < 5; ++frame) {
        world->Step(FRAME);
    }
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace network_adapters_thread_test

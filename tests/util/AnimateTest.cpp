#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "util/tween/Animate.h"
#include "util/tween/Easing.h"
#include "dressup/PulseBySin.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"

namespace {

class Host final : public Component {
    COMPONENT(Host, Component)
};

// The world must exist before the host it makes; the fixture's members are built in order.
class AnimateFixture : public ::testing::Test {
protected:
    std::unique_ptr<World> world = World::CreateManual();
    Host& host = world->CreateObject("Host").AddComponent<Host>();
    std::vector<std::pair<float, float>> calls;
    bool finished = false;

    Animate::Step Record() {
        return [this](float currTime, float t) { calls.emplace_back(currTime, t); };
    }
    // Starts `routine` wrapped so the test sees when it ends.
    void Start(Routine routine) { host.StartCoroutine(Watch(std::move(routine), &finished)); }
    static Routine Watch(Routine routine, bool* done) {
        co_await std::move(routine);
        *done = true;
    }
};

TEST_F(AnimateFixture, ScaledRunAtTenFramesASecondEndsWithTOne) {
    Start(Animate::DoScaledTime(1.0f, Record()));
    EXPECT_TRUE(calls.empty());  // never in the starting frame
    for (int frame = 0; frame < 15 && !finished; ++frame) {
        world->Step(0.1);
    }
    ASSERT_TRUE(finished);
    ASSERT_GE(calls.size(), 10u);
    ASSERT_LE(calls.size(), 11u);
    EXPECT_NEAR(calls[0].second, 0.1f, 1e-5f);
    EXPECT_NEAR(calls[4].second, 0.5f, 1e-5f);
    EXPECT_EQ(calls.back().second, 1.0f);
    EXPECT_GE(calls.back().first, 1.0f);
    std::size_t count = calls.size();
    world->Step(0.1);
    EXPECT_EQ(calls.size(), count);  // finished in the frame of its last call
}

TEST_F(AnimateFixture, ScaledRunHoldsAtTimeScaleZeroWhileRealRunAdvances) {
    std::vector<std::pair<float, float>> realCalls;
    Start(Animate::DoScaledTime(0.5f, Record()));
    host.StartCoroutine(Animate::DoRealTime(0.5f, [&realCalls](float currTime, float t) { realCalls.emplace_back(currTime, t); }));
    world->GetTime().SetTimeScale(0.0f);
    for (int frame = 0; frame < 6; ++frame) {
        world->Step(0.1);
    }
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().second, 0.0f);
    EXPECT_FALSE(finished);
    ASSERT_EQ(realCalls.size(), 5u);
    EXPECT_EQ(realCalls.back().second, 1.0f);
}

TEST_F(AnimateFixture, ZeroDurationCallsOnceWithTZeroNextFrame) {
    Start(Animate::DoScaledTime(0.0f, Record()));
    EXPECT_TRUE(calls.empty());
    world->Step(0.1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second, 0.0f);
    EXPECT_TRUE(finished);
}

TEST_F(AnimateFixture, MissingCallbackStillRunsToTheEnd) {
    Start(Animate::DoRealTime(0.2f, nullptr));
    world->Step(0.1);
    world->Step(0.1);
    world->Step(0.1);
    EXPECT_TRUE(finished);
}

TEST_F(AnimateFixture, PulseBreathesOnceInTwoSecondsAtHalfACycleASecond) {
    auto& pulse = world->CreateObject("Star").AddComponent<PulseBySin>();
    pulse.start = {1.0f, 1.0f, 1.0f};
    pulse.target = {2.0f, 3.0f, 1.0f};
    pulse.time = 0.5f;
    world->Step(0.0);  // Start runs; phase 0 is the middle of the wave
    world->Step(0.0);
    EXPECT_NEAR(pulse.GetTransform().LocalScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(pulse.GetTransform().LocalScale().y, 2.0f, 1e-5f);
    world->Step(0.25);
    world->Step(0.25);  // a quarter cycle: the crest
    EXPECT_NEAR(pulse.GetTransform().LocalScale().y, 3.0f, 1e-4f);
    world->Step(0.25);
    world->Step(0.25);
    world->Step(0.25);
    world->Step(0.25);  // three quarters: the trough
    EXPECT_NEAR(pulse.GetTransform().LocalScale().y, 1.0f, 1e-4f);
    world->Step(0.25);
    world->Step(0.25);  // two seconds in all: back to the middle, phase wrapped near 0
    EXPECT_NEAR(pulse.GetTransform().LocalScale().y, 2.0f, 1e-4f);
    EXPECT_GE(pulse.a, 0.0f);
    EXPECT_LT(pulse.a, Easing::TWO_PI);
}

TEST_F(AnimateFixture, PulseFollowsGameTimeWhenAsked) {
    auto& pulse = world->CreateObject("Star").AddComponent<PulseBySin>();
    pulse.start = {1.0f, 1.0f, 1.0f};
    pulse.target = {3.0f, 3.0f, 3.0f};
    pulse.time = 1.0f;
    pulse.useUnscaledTime = false;
    world->GetTime().SetTimeScale(0.0f);
    world->Step(0.1);
    world->Step(0.1);
    EXPECT_EQ(pulse.a, 0.0f);
    EXPECT_NEAR(pulse.GetTransform().LocalScale().x, 2.0f, 1e-5f);
}

}  // namespace

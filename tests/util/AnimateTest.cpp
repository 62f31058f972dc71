/*
 * Drives tween coroutines frame by frame and checks how often their callback runs, with which
 * progress values, and in which frame they end. Each test starts a routine on a host component,
 * steps a manual world by 0.1 s at a time, then reads the recorded (time, t) pairs and the flag
 * that is set once the wrapped routine returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "util/tween/Animate.h"
#include "util/tween/Easing.h"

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
    // Takes the routine by value, so this coroutine's frame owns it across suspensions. `done`
    // points into the fixture and must outlive the run.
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
    // Ten additions of 0.1 in floating point may land just under 1.0, and the run then needs an
    // eleventh frame. The last t is exactly 1 either way.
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
    host.StartCoroutine(
        Animate::DoRealTime(0.5f, [&realCalls](float currTime, float t) { realCalls.emplace_back(currTime, t); }));
    // Set before the first step, so scaled time never moves: its callback still runs but sees t =
    // 0. The real run needs five calls for 0.5 s, and the sixth frame adds none.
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

}  // namespace

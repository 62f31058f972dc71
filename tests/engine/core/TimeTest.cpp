/*
 * Drives a clock by hand and checks what it reports to game code. A manual World is stepped by a
 * chosen number of seconds, and the resulting Time is read directly or through a probe component
 * whose Update copies the values while the frame runs. One case feeds absolute clock readings
 * straight into a Time with no world around it. The pause case compares what a component hears
 * with what a subscriber on the world hears for the same calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/core/Time.h"
#include "platform/engine/core/World.h"

namespace {

// Samples the time its Update sees, which is what game code reads.
class TimeProbe : public Component {
    COMPONENT(TimeProbe, Component)

public:
    // The starting values are negative because the frames here give deltas and counts of zero or
    // more, so a probe whose Update did not run fails the comparisons.
    float deltaTime = -1.0f;
    float unscaledDeltaTime = -1.0f;
    int frame = -1;

protected:
    void Update() override {
        deltaTime = GetTime().DeltaTime();
        unscaledDeltaTime = GetTime().UnscaledDeltaTime();
        frame = GetTime().FrameCount();
    }
};

TEST(TimeTest, ManualStepsDriveDeltaTimeFrameCountAndTotals) {
    auto world = World::CreateManual();
    const Time& time = world->GetTime();
    EXPECT_EQ(time.FrameCount(), 0);

    // Steps of 0.5 and 0.25 are exact in binary, so the total of 0.75 carries no rounding error.
    world->Step(0.5);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.5f);
    EXPECT_EQ(time.FrameCount(), 1);

    world->Step(0.25);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(time.GetTime(), 0.75f);
    EXPECT_FLOAT_EQ(time.UnscaledTime(), 0.75f);
    EXPECT_FLOAT_EQ(time.RealtimeSinceStartup(), 0.75f);
    EXPECT_EQ(time.FrameCount(), 2);

    // A manual clock has no hitch clamp: long steps count in full.
    world->Step(10.0);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 10.0f);
}

TEST(TimeTest, TimeScaleScalesGameTimeOnly) {
    auto world = World::CreateManual();
    TimeProbe& probe = world->CreateObject("probe").AddComponent<TimeProbe>();
    struct Case {
        float scale;
        float expectedScale;
    };
    // Both totals run on across the cases: with steps of 0.5 at scales 2, 0.5, 0, -1 and 1, scaled
    // time ends at 1 + 0.25 + 0 + 0 + 0.5 = 1.75 and unscaled time at 2.5. The scale of -1 is held
    // as 0, so it adds nothing.
    double unscaledTotal = 0.0;
    double scaledTotal = 0.0;
    for (Case c : {Case{2.0f, 2.0f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{-1.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        SCOPED_TRACE(c.scale);
        world->GetTime().SetTimeScale(c.scale);
        EXPECT_FLOAT_EQ(world->GetTime().TimeScale(), c.expectedScale);
        world->Step(0.5);
        unscaledTotal += 0.5;
        scaledTotal += 0.5 * c.expectedScale;
        EXPECT_FLOAT_EQ(probe.deltaTime, 0.5f * c.expectedScale);
        EXPECT_FLOAT_EQ(probe.unscaledDeltaTime, 0.5f);
        EXPECT_EQ(probe.frame, world->GetTime().FrameCount());
        EXPECT_DOUBLE_EQ(world->GetTime().PreciseTime(), scaledTotal);
        EXPECT_DOUBLE_EQ(world->GetTime().UnscaledTime(), unscaledTotal);
    }
}

TEST(TimeTest, FrameDeltaIsClampedToTheMaximumAndNeverNegative) {
    Time time;
    time.SetStart(100.0);
    time.BeginFrame(100.1);
    EXPECT_NEAR(time.UnscaledDeltaTime(), 0.1f, 1e-6f);
    // This frame comes 4.9 seconds after the last one. Its delta is cut to the maximum, while the
    // realtime reading still follows the clock to 105.
    time.BeginFrame(105.0);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), static_cast<float>(Time::DEFAULT_MAXIMUM_DELTA_TIME));
    EXPECT_DOUBLE_EQ(time.PreciseRealtime(), 105.0);
    // A clock that runs backwards gives no negative delta.
    time.BeginFrame(104.0);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.0f);
}

}  // namespace

namespace application_pause_test {

// Counts what the application's pause reports reach.
class PauseProbe : public Component {
    COMPONENT(PauseProbe, Component)

public:
    std::vector<bool> reports;

protected:
    void OnApplicationPause(bool paused) override { reports.push_back(paused); }
};

// Minimised, the game stands still: game time and unscaled time hold (real time goes on), every
// component hears of it once, and the world's own report reaches services such as the sound.
TEST(ApplicationPauseTest, GameTimeStandsStillWhilePausedAndEachChangeIsReportedOnce) {
    auto world = World::CreateManual();
    auto& probe = world->CreateObject("Probe").AddComponent<PauseProbe>();
    std::vector<bool> heard;
    world->OnApplicationPauseChanged().Subscribe([&heard](bool paused) { heard.push_back(paused); });
    // One normal frame first makes the totals non-zero, so holding them can be told apart from
    // resetting them.
    world->Step(0.1);
    float before = world->GetTime().GetTime();
    float unscaledBefore = world->GetTime().UnscaledTime();
    double realBefore = world->GetTime().PreciseRealtime();

    world->SendApplicationPause(true);
    // Repeating the current state is not a change, so both lists still hold a single true at the
    // end.
    world->SendApplicationPause(true);
    EXPECT_TRUE(world->IsApplicationPaused());
    for (int frame = 0; frame < 30; ++frame) {
        world->Step(0.1);
    }
    EXPECT_FLOAT_EQ(world->GetTime().GetTime(), before);
    EXPECT_FLOAT_EQ(world->GetTime().UnscaledTime(), unscaledBefore);
    EXPECT_FLOAT_EQ(world->GetTime().DeltaTime(), 0.0f);
    EXPECT_NEAR(world->GetTime().PreciseRealtime(), realBefore + 3.0, 1e-9);

    world->SendApplicationPause(false);
    // Only this step's 0.1 is added; the 3 seconds spent paused are not caught up.
    world->Step(0.1);
    EXPECT_NEAR(world->GetTime().GetTime(), before + 0.1f, 1e-5f);
    EXPECT_EQ(probe.reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace application_pause_test

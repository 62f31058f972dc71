/*
 * Checks the timing of a doll's blinking by stepping a manual world in steps of a hundredth of a
 * second and watching whether the closed-eyes object is active. One test measures the gaps and
 * lengths of blinks over a minute, the other covers a doll switched off in mid-blink and a stopped
 * game clock.
 */
#include <gtest/gtest.h>

#include <memory>

#include "dressup/DollBlink.h"
#include "platform/engine/core/World.h"

namespace {

class DollBlinkTest : public ::testing::Test {
protected:
    DollBlinkTest() : world(World::CreateManual()) {
        doll = &world->CreateObject("Doll");
        // The doll stays inactive until its lids and seed are set, so the component first becomes
        // active with both in place.
        doll->SetActive(false);
        lids = &world->CreateObject("EyesClosed", doll);
        lids->SetActive(false);
        blink = &doll->AddComponent<DollBlink>();
        blink->eyesClosed = lids;
        blink->seed = 11;
        doll->SetActive(true);
    }
    ~DollBlinkTest() override { world->Shutdown(); }

    std::unique_ptr<World> world;
    SceneObject* doll = nullptr;
    SceneObject* lids = nullptr;
    DollBlink* blink = nullptr;
};

// Over a minute the eyes close at uneven gaps inside the set range, each time only briefly.
TEST_F(DollBlinkTest, TheEyesCloseBrieflyAtUnevenGapsWithinTheRange) {
    constexpr double STEP = 1.0 / 100.0;
    int blinks = 0;
    double closedFor = 0.0, openFor = 0.0, shortestGap = 1e9, longestGap = 0.0;
    bool wasClosed = false;
    // 6000 frames of 0.01 seconds make one minute.
    for (int frame = 0; frame < 6000; ++frame) {
        world->Step(STEP);
        bool closed = lids->ActiveSelf();
        EXPECT_EQ(closed, blink->IsClosed());
        if (closed && !wasClosed) {
            ++blinks;
            // The time before the first blink is left out, so only gaps between two blinks are
            // measured.
            if (blinks > 1) {
                shortestGap = std::min(shortestGap, openFor);
                longestGap = std::max(longestGap, openFor);
            }
            openFor = 0.0;
            closedFor = 0.0;
        }
        if (closed) {
            closedFor += STEP;
            // Two steps of slack are allowed because states are sampled once a frame and can
            // change only on a step.
            EXPECT_LE(closedFor, blink->closedSeconds + 2 * STEP) << "a blink, not a nap";
        } else {
            openFor += STEP;
        }
        wasClosed = closed;
    }
    // Gaps of 5 seconds would give 12 blinks in the minute and gaps of 2 seconds 30, with one more
    // allowed at the edge.
    EXPECT_GE(blinks, 60 / 5);
    EXPECT_LE(blinks, 60 / 2 + 1);
    EXPECT_GE(shortestGap, blink->minOpenSeconds - 2 * STEP);
    EXPECT_LE(longestGap, blink->maxOpenSeconds + 2 * STEP);
    EXPECT_GT(longestGap - shortestGap, 0.5) << "the rhythm is uneven";
}

// A doll put away mid-blink comes back with open eyes; a paused game does not blink.
TEST_F(DollBlinkTest, ADollPutAwayOrPausedKeepsItsEyesOpen) {
    while (!lids->ActiveSelf()) {
        world->Step(0.01);
    }
    doll->SetActive(false);
    EXPECT_FALSE(lids->ActiveSelf());
    doll->SetActive(true);
    EXPECT_FALSE(lids->ActiveSelf());
    // Coming back plans the next blink afresh from the current time, at least the shortest open
    // time ahead, less a small margin for rounding.
    EXPECT_GE(blink->NextChange() - world->GetTime().GetTime(), blink->minOpenSeconds - 0.01f);

    world->GetTime().SetTimeScale(0.0f);
    // These steps add up to 10 seconds, but at time scale 0 game time stands still, so the planned
    // blink does not come due.
    for (int frame = 0; frame < 1000; ++frame) {
        world->Step(0.01);
        ASSERT_FALSE(lids->ActiveSelf());
    }
}

}  // namespace

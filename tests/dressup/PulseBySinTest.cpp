/*
 * Steps a manually driven world and reads back the local scale of a pulsing object. The phase in a
 * grows with the stepped time, and its sine moves the scale between start and target. The time
 * steps in a test add up, so each check depends on the steps before it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "dressup/PulseBySin.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "util/tween/Easing.h"

namespace {

class PulseBySinTest : public ::testing::Test {
protected:
    std::unique_ptr<World> world = World::CreateManual();
};

TEST_F(PulseBySinTest, PulseBreathesOnceInTwoSecondsAtHalfACycleASecond) {
    auto& pulse = world->CreateObject("Star").AddComponent<PulseBySin>();
    pulse.start = {1.0f, 1.0f, 1.0f};
    pulse.target = {2.0f, 3.0f, 1.0f};
    pulse.time = 0.5f;
    world->Step(0.0);  // Start runs; phase 0 is the middle of the wave
    world->Step(0.0);
    EXPECT_NEAR(pulse.GetTransform().LocalScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(pulse.GetTransform().LocalScale().y, 2.0f, 1e-5f);
    // Two steps of 0.25 make half a second, and half a second at 0.5 cycles a second is a quarter
    // cycle, so y reaches its target of 3.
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

TEST_F(PulseBySinTest, PulseFollowsGameTimeWhenAsked) {
    auto& pulse = world->CreateObject("Star").AddComponent<PulseBySin>();
    pulse.start = {1.0f, 1.0f, 1.0f};
    pulse.target = {3.0f, 3.0f, 3.0f};
    pulse.time = 1.0f;
    pulse.useUnscaledTime = false;
    // With game time stopped the phase stays exactly 0, so the scale rests midway between 1 and 3.
    world->GetTime().SetTimeScale(0.0f);
    world->Step(0.1);
    world->Step(0.1);
    EXPECT_EQ(pulse.a, 0.0f);
    EXPECT_NEAR(pulse.GetTransform().LocalScale().x, 2.0f, 1e-5f);
}

}  // namespace

/*
 * Checks how a canvas helper finds the scaler above a component and turns it into factors between
 * screen pixels and canvas units. Tests call Init first, then change the screen size or the
 * scaler's settings and read the factors. These follow changes made after Init. A factor comes
 * back empty when no scaler is known or the match value isn't handled.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"
#include "util/CanvasInfo.h"

namespace {

class Probe final : public Component {
    COMPONENT(Probe, Component)
};

// A 1080 x 1920 screen, a scaler on the canvas with reference 540 x 960, and a probe two levels down.
class CanvasInfoFixture : public ui_test::UiFixture {
protected:
    CanvasInfoFixture() {
        screen.SetSize(1080, 1920);
        scaler = &canvasObject->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({540.0f, 960.0f});
        SceneObject& panel = world->CreateObject("Panel", canvasObject);
        probe = &world->CreateObject("Probe", &panel).AddComponent<Probe>();
    }
    CanvasScaler* scaler = nullptr;
    Probe* probe = nullptr;
    CanvasInfo info;
};

TEST_F(CanvasInfoFixture, FindsTheScalerAboveEvenThroughInactiveObjects) {
    // The panel between the probe and the canvas is switched off, so the search upwards must not
    // stop at inactive parents.
    probe->GetSceneObject().Parent()->SetActive(false);
    EXPECT_FALSE(info.IsInited());
    EXPECT_TRUE(info.Init(*probe));
    EXPECT_TRUE(info.IsInited());
    EXPECT_EQ(info.canScl.Get(), scaler);
}

TEST_F(CanvasInfoFixture, SecondInitKeepsTheFirstScaler) {
    ASSERT_TRUE(info.Init(*probe));
    SceneObject& other = world->CreateObject("Other");
    other.AddComponent<Canvas>();
    auto& otherScaler = other.AddComponent<CanvasScaler>();
    // Init succeeds, yet canScl stays on the first scaler even though `otherScaler` sits on a
    // canvas of its own.
    EXPECT_TRUE(info.Init(otherScaler));
    EXPECT_EQ(info.canScl.Get(), scaler);
}

TEST_F(CanvasInfoFixture, NoScalerAboveIsReportedWithTheMessage) {
    dressup_test::LogCapture log;
    auto& lonely = world->CreateObject("Lonely").AddComponent<Probe>();
    EXPECT_FALSE(info.Init(lonely));
    EXPECT_FALSE(info.IsInited());
    EXPECT_TRUE(log.Contains("You must have CanvasScaler in up of hierarchy!"));
    EXPECT_FALSE(info.pixels2canvas().has_value());
}

TEST_F(CanvasInfoFixture, MatchModeFactorsByMatchValue) {
    ASSERT_TRUE(info.Init(*probe));
    // With match 0 the width decides: 540 / 1000 = 0.54 units per pixel. With match 1 the height
    // does: 960 / 2400 = 0.4, and 2.5 the other way.
    screen.SetSize(1000, 2400);
    scaler->SetMatchWidthOrHeight(0.0f);
    EXPECT_NEAR(*info.pixels2canvas(), 0.54f, 1e-5f);
    EXPECT_NEAR(*info.canvas2pixels(), 1000.0f / 540.0f, 1e-5f);
    scaler->SetMatchWidthOrHeight(1.0f);
    EXPECT_NEAR(*info.pixels2canvas(), 0.4f, 1e-5f);
    EXPECT_NEAR(*info.canvas2pixels(), 2.5f, 1e-5f);
}

TEST_F(CanvasInfoFixture, MatchPointNineUsesHeightOneWayAndFailsTheOther) {
    dressup_test::LogCapture log;
    ASSERT_TRUE(info.Init(*probe));
    scaler->SetMatchWidthOrHeight(0.9f);
    // 0.9 counts as height here, 960 / 1920 = 0.5, but not for the reverse factor, so one factor
    // being present doesn't mean the other is.
    EXPECT_NEAR(*info.pixels2canvas(), 0.5f, 1e-5f);
    EXPECT_FALSE(info.canvas2pixels().has_value());
    EXPECT_TRUE(log.Contains("Code an improved formule for CanvasInfo.canvas2pixels."));
    scaler->SetMatchWidthOrHeight(0.5f);
    EXPECT_FALSE(info.pixels2canvas().has_value());
    EXPECT_TRUE(log.Contains("Code an improved formule for CanvasInfo.pixels2canvas."));
}

TEST_F(CanvasInfoFixture, ExpandAndShrinkUseTheScalersOwnRectangle) {
    ASSERT_TRUE(info.Init(*probe));
    screen.SetSize(1080, 1440);                           // width ratio 2, height ratio 1.5
    scaler->SetScreenMatchMode(ScreenMatchMode::Expand);  // scale 1.5: the rectangle is 960 units tall
    EXPECT_NEAR(*info.pixels2canvas(), 960.0f / 1440.0f, 1e-5f);
    EXPECT_NEAR(*info.canvas2pixels(), 1.5f, 1e-5f);
    scaler->SetScreenMatchMode(ScreenMatchMode::Shrink);  // scale 2: 720 units tall
    EXPECT_NEAR(*info.pixels2canvas(), 0.5f, 1e-5f);
    EXPECT_NEAR(*info.canvas2pixels(), 2.0f, 1e-5f);
}

TEST_F(CanvasInfoFixture, ADestroyedScalerIsNoLongerKnown) {
    dressup_test::LogCapture log;
    ASSERT_TRUE(info.Init(*probe));
    world->Destroy(*scaler);
    // Runs a frame so that the destruction has taken effect before the checks. canScl doesn't keep
    // the scaler alive, and IsInited turns false again.
    world->Step(0.016);
    EXPECT_FALSE(info.IsInited());
    EXPECT_FALSE(info.pixels2canvas().has_value());
}

}  // namespace

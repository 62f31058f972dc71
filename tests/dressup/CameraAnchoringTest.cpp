/*
 * Checks two components that follow the camera's view: one pins its object to a chosen point of
 * the view, the other scales a sprite to the view's width. Tests change the screen, the camera or
 * the anchor, step the world by a frame and read the transforms back. Expected positions come from
 * a half height of 5 and the screen's width to height ratio.
 */
#include <gtest/gtest.h>

#include "dressup/WorldCameraAnchor.h"
#include "dressup/WorldSpriteFullScreen.h"
#include "platform/engine/core/Transform.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// A camera of orthographic size 5 on a 1080 x 1920 screen, and an anchored child at z = 3.
class CameraAnchorFixture : public ui_test::UiFixture {
protected:
    CameraAnchorFixture() {
        screen.SetSize(1080, 1920);
        SceneObject& cameraObject = world->CreateObject("Camera");
        // Placed off the origin so that mixing up world and local coordinates shows: the right
        // edge is at local x 2.8125 but at world x 9.8125.
        cameraObject.GetTransform().SetPosition({7.0f, 8.0f, -10.0f});
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetOrthographicSize(5.0f);
        SceneObject& pinned = world->CreateObject("Pinned", &cameraObject);
        pinned.GetTransform().SetLocalPosition({0.0f, 0.0f, 13.0f});  // world z 3
        anchor = &pinned.AddComponent<WorldCameraAnchor>();
        anchor->SetCamera(camera);
    }
    Vector3 Local() const { return anchor->GetTransform().LocalPosition(); }

    Camera* camera = nullptr;
    WorldCameraAnchor* anchor = nullptr;
};

TEST_F(CameraAnchorFixture, PinsToTheChosenPointOfTheViewKeepingWorldZ) {
    struct Case {
        AnchorId id;
        float x;
        float y;
    };
    // The half width is 5 * 1080 / 1920 = 2.8125 and the half height is 5, so each anchor combines
    // plus, minus or zero of these.
    const Case cases[] = {{AnchorId::TopRight, 2.8125f, 5.0f},    {AnchorId::BottomLeft, -2.8125f, -5.0f},
                          {AnchorId::MiddleCenter, 0.0f, 0.0f},   {AnchorId::TopCenter, 0.0f, 5.0f},
                          {AnchorId::MiddleLeft, -2.8125f, 0.0f}, {AnchorId::BottomRight, 2.8125f, -5.0f}};
    for (const Case& c : cases) {
        anchor->SetAnchorId(c.id);
        world->Step(0.016);
        EXPECT_NEAR(Local().x, c.x, 1e-4f) << EnumName(c.id);
        EXPECT_NEAR(Local().y, c.y, 1e-4f) << EnumName(c.id);
        EXPECT_NEAR(anchor->GetTransform().Position().z, 3.0f, 1e-4f) << EnumName(c.id);
    }
}

TEST_F(CameraAnchorFixture, RepinsOnlyWhenTheRatioMovesPastTheTolerance) {
    anchor->SetAnchorId(AnchorId::TopRight);
    world->Step(0.016);
    anchor->GetTransform().SetLocalPosition({100.0f, 100.0f, 3.0f});  // a marker: untouched unless re-pinned
    world->Step(0.016);
    EXPECT_EQ(Local().x, 100.0f);  // same ratio, same anchor

    // 1081 / 1920 is 0.56302 against 0.5625 before, a change inside the tolerance, so the marker
    // has to survive.
    screen.SetSize(1081, 1920);  // ratio up by about 0.0005
    world->Step(0.016);
    EXPECT_EQ(Local().x, 100.0f);

    screen.SetSize(1920, 1080);  // rotated: re-pinned in this very frame
    world->Step(0.016);
    // The half height stays 5 on the rotated screen, while the half width grows to 5 * 1920 / 1080
    // = 8.889.
    EXPECT_NEAR(Local().x, 5.0f * 1920.0f / 1080.0f, 1e-4f);
    EXPECT_NEAR(Local().y, 5.0f, 1e-4f);
}

TEST_F(CameraAnchorFixture, ChangingTheAnchorAloneRepins) {
    anchor->SetAnchorId(AnchorId::TopLeft);
    world->Step(0.016);
    // The screen keeps its size here, so the new anchor id is the only thing that can cause the
    // move to the bottom centre.
    anchor->SetAnchorId(AnchorId::BottomCenter);
    world->Step(0.016);
    EXPECT_NEAR(Local().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Local().y, -5.0f, 1e-4f);
}

TEST_F(CameraAnchorFixture, WithoutACameraReportsOnceAndStaysPut) {
    dressup_test::LogCapture log;
    anchor->SetCamera(nullptr);
    anchor->SetAnchorId(AnchorId::TopRight);
    world->Step(0.016);
    // A changed anchor asks for a new pin in the second frame too, yet the error count has to stay
    // at one.
    anchor->SetAnchorId(AnchorId::BottomRight);
    world->Step(0.016);
    EXPECT_EQ(Local().x, 0.0f);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(CameraAnchorFixture, FullScreenSpriteSpansTheViewWidth) {
    auto& background = world->CreateObject("Background").AddComponent<WorldSpriteFullScreen>();
    background.SetSpriteSize({1024.0f, 2048.0f});
    background.GetTransform().SetLocalScale({1.0f, 1.0f, 4.0f});
    world->Step(0.016);
    Vector3 scale = background.GetTransform().LocalScale();
    // The view width is taken from 6.5, not from the fixture camera's size of 5: 0.5625 * 13 =
    // 7.3125 units, and 7.3125 * 100 / 1024 = 0.7141. The sprite's height of 2048 plays no part,
    // as y takes the same scale as x.
    EXPECT_NEAR(scale.x, 0.5625f * 2.0f * 6.5f * 100.0f / 1024.0f, 1e-5f);
    EXPECT_NEAR(scale.x, 0.714f, 1e-3f);
    EXPECT_EQ(scale.y, scale.x);
    EXPECT_EQ(scale.z, 1.0f);  // the kept z scale, not the object's
    EXPECT_EQ(background.CurrentScale().x, scale.x);
}

TEST_F(CameraAnchorFixture, FullScreenSpriteWithoutAWidthKeepsItsScale) {
    dressup_test::LogCapture log;
    // No sprite size is set, so there is no width to divide by; two frames leave the scale at 1
    // and log a single error.
    auto& background = world->CreateObject("Background").AddComponent<WorldSpriteFullScreen>();
    world->Step(0.016);
    world->Step(0.016);
    EXPECT_EQ(background.GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace

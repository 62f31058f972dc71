/*
 * Checks how anchors, pivots, offsets and scale turn into screen rectangles. Most tests build a
 * small tree under a canvas with Element, then compare ScreenRect, in pixels with y growing
 * upward, against values worked out by hand. Anchors are fractions of the parent, while positions
 * and sizes are in canvas units, which the canvas scale factor turns into pixels. The tests change
 * the rectangle, its Transform or the canvas and expect the others to follow. The last test needs
 * no canvas and hands screen sizes straight to a CanvasScaler.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Transform.h"
#include "platform/engine/serialize/JsonFieldReader.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace ui_test;

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsPivotsAndStretchPlaceTheRectangleInItsParent) {
    // Canvas is 400 x 800 at scale 1. A centred panel of 200 x 100.
    RectTransform& panel = Element("Panel", *canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    ExpectRect(panel.ScreenRect(), Rect(100, 350, 200, 100));
    // Top-right corner anchor with its pivot there, pulled in by 10.
    RectTransform& corner = Element("Corner", panel.GetSceneObject(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 20});
    // The panel's top-right corner is (300, 450), so the pivot lands on (290, 440) and the box
    // reaches 50 left and 20 down from it.
    ExpectRect(corner.ScreenRect(), Rect(240, 420, 50, 20));
    // Stretched on both axes with 5 in from every edge.
    RectTransform& fill = Element("Fill", panel.GetSceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    // On a stretched axis the size delta is added to the span between the anchors: 200 - 10 = 190
    // and 100 - 10 = 90, taken evenly from both edges by the centred pivot.
    ExpectRect(fill.ScreenRect(), Rect(105, 355, 190, 90));
    EXPECT_NEAR(fill.OffsetMin().x, 5.0f, 1e-4f);
    EXPECT_NEAR(fill.OffsetMax().y, -5.0f, 1e-4f);
    // Offsets move single edges.
    fill.SetOffsetMax({-20, -5});
    // The right edge goes to 300 - 20 = 280 while the left stays at 105, which leaves a width of
    // 175.
    ExpectRect(fill.ScreenRect(), Rect(105, 355, 175, 90));
    // A bottom strip stretched horizontally, anchored to the bottom edge.
    RectTransform& strip = Element("Strip", *canvasObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 60});
    ExpectRect(strip.ScreenRect(), Rect(0, 30, 400, 60));
    auto corners = strip.GetScreenCorners();
    EXPECT_EQ(corners[0], Vector2(0, 30));
    EXPECT_EQ(corners[2], Vector2(400, 90));
}

TEST_F(LayoutTest, TransformPositionAndScaleStayInStepWithTheRectangle) {
    RectTransform& panel = Element("Panel", *canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 0}, {200, 100});
    // The panel's pivot is at (220, 400) and its top-left corner at (120, 450), so the button's
    // pivot starts at (150, 420).
    RectTransform& button = Element("Button", panel.GetSceneObject(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {30, -30}, {40, 40});
    // The Transform holds the pivot relative to the parent's pivot: (-100 + 30, 50 - 30).
    EXPECT_EQ(button.GetTransform().LocalPosition().x, -70.0f);
    EXPECT_EQ(button.GetTransform().LocalPosition().y, 20.0f);
    // Code that moves the Transform moves the element.
    button.GetTransform().SetLocalPosition(Vector3(-50, 20, 0));
    EXPECT_EQ(button.AnchoredPosition(), Vector2(50, -30));
    ExpectRect(button.ScreenRect(), Rect(150 - 20 + 20, 420 - 20, 40, 40));
    // Scaling the parent scales the child about the parent's pivot.
    panel.GetTransform().SetLocalScale(Vector3(0.5f, 0.5f, 1));
    // The button's offset from the panel's pivot, (-50, 20), halves to (-25, 10), and its 40 x 40
    // box halves about its own pivot.
    ExpectRect(button.ScreenRect(), Rect(220 - 25 - 10, 400 + 10 - 10, 20, 20));
}

TEST_F(LayoutTest, AnElementReadFromAFileAndClonedKeepsThePlaceItsTransformIsGiven) {
    // As a scene file leaves it: fields filled, nothing laid out yet.
    SceneObject& panel = world->CreateObject("Panel", canvasObject);
    // The fields come through the reader instead of the setters, and the panel stays inactive
    // until they are all in.
    panel.SetActive(false);
    auto& rect = panel.AddComponent<RectTransform>();
    nlohmann::json fields = {{"anchorMin", {0, 0.5}},
                             {"anchorMax", {0, 0.5}},
                             {"pivot", {0.5, 0.5}},
                             {"anchoredPosition", {120, 0}},
                             {"sizeDelta", {220, 220}}};
    JsonFieldReader reader(fields, JsonFieldReader::Mode::Strict, nullptr);
    rect.VisitFields(reader);
    panel.SetActive(true);
    EXPECT_EQ(panel.GetTransform().LocalPosition().x, -80.0f);  // 120 from the canvas's left edge

    SceneObject& clone = world->Instantiate(panel, canvasObject);
    // 160 from the canvas's pivot at 200 is 360 from the left edge. The clone must take this place
    // and not fall back to the 120 it was copied with.
    clone.GetTransform().SetLocalPosition(Vector3(160, 0, 0));
    EXPECT_EQ(clone.GetComponent<RectTransform>()->AnchoredPosition(), Vector2(360, 0));
    ExpectRect(clone.GetComponent<RectTransform>()->ScreenRect(), Rect(250, 290, 220, 220));
}

TEST_F(LayoutTest, ACanvasIsLaidOutWhenCreatedSoAScrollViewAtRestStaysPut) {
    SceneObject& root = world->CreateObject("Overlay");
    root.SetActive(false);
    // 400 x 800 pixels at factor 2 make a canvas of 200 x 400 units. The view is then 200 - 100 =
    // 100 units wide and centred on (100, 100), which is 200 pixels on the screen.
    root.AddComponent<Canvas>().SetScaleFactor(2.0f);
    RectTransform& view = Element("View", root, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 100}, {-100, 100});
    RectTransform& content = Element("Content", view.GetSceneObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {900, 100});
    auto& scroll = view.GetSceneObject().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetVertical(false);
    root.SetActive(true);
    world->Step(1.0 / 60.0);
    world->Step(1.0 / 60.0);
    // The content starts at the view's left edge and is wider than it: nothing pulls it anywhere.
    EXPECT_EQ(scroll.Velocity(), Vector2());
    EXPECT_EQ(content.AnchoredPosition(), Vector2());
    ExpectRect(view.ScreenRect(), Rect(100, 100, 200, 200));
}

TEST_F(LayoutTest, CanvasScaleFactorShrinksTheCanvasRectangle) {
    auto& scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({800, 1600});
    scaler.SetMatchWidthOrHeight(0.0f);
    // No step runs in this test, so the canvas is told to take up the scaler's factor: 400 / 800 =
    // 0.5 by width, and 400 / 0.5 = 800 units across.
    canvas->UpdateRootRect();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas->GetRectTransform().Size(), Vector2(800, 1600));
    RectTransform& box = Element("Box", *canvasObject, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    ExpectRect(box.ScreenRect(), Rect(50, 50, 100, 100));
}

struct ScalerCase {
    ScaleMode mode;
    ScreenMatchMode match;
    float matchValue;
    Vector2 screen;
    float expected;
};

TEST(CanvasScalerTest, ScaleFactorForEachMode) {
    // The reference is 540 x 960, so a screen of 1080 x 480 has the ratios 2 and 0.5, whose
    // geometric mean is 1. A match value of 7 counts as 1 and gives the height's 0.5. Expand takes
    // the smaller ratio, Shrink the larger, and a screen of no size gives 1 instead of 0.
    const ScalerCase cases[] = {
        {ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, {1080, 1920}, 2.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, {1080, 1920}, 1080.0f / 540.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1.0f, {1080, 1920}, 1920.0f / 960.0f},
        // Twice as wide, same height, half match: geometric mean of 2 and 1.
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1080, 960}, std::sqrt(2.0f)},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1080, 480}, 1.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 7.0f, {1080, 480}, 0.5f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0.0f, {1080, 960}, 1.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0.0f, {1080, 960}, 2.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0.0f, {0, 0}, 1.0f},
    };
    auto world = World::CreateManual();
    auto& scaler = world->CreateObject("Scaler").AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({540, 960});
    scaler.SetConstantScaleFactor(2.0f);
    for (const ScalerCase& c : cases) {
        scaler.SetUiScaleMode(c.mode);
        scaler.SetScreenMatchMode(c.match);
        scaler.SetMatchWidthOrHeight(c.matchValue);
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-4f)
            << "mode " << static_cast<int>(c.mode) << " match " << static_cast<int>(c.match) << " value " << c.matchValue
            << " screen " << c.screen.x << "x" << c.screen.y;
    }
}

}  // namespace

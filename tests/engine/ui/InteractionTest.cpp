#include <gtest/gtest.h>

#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace ui_test;

float Area(const std::vector<std::vector<Vector2>>& polygons) {
    float area = 0.0f;
    for (const auto& polygon : polygons) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            Vector2 a = polygon[i];
            Vector2 b = polygon[(i + 1) % polygon.size()];
            area += (a.x * b.y - b.x * a.y) * 0.5f;
        }
    }
    return area;
}

class InteractionTest : public UiFixture {
protected:
    Image& ImageAt(const std::string& name, SceneObject& parent, Vector2 center, Vector2 size) {
        return Box(name, parent, center, size).GetSceneObject().AddComponent<Image>();
    }
    void Frame() { world->Step(1.0 / 60.0); }
    void Press(Vector2 at) {
        input.BeginFrame();
        input.SetMousePosition(at);
        input.PressMouseButton(0);
        Frame();
    }
    void MoveTo(Vector2 at) {
        input.BeginFrame();
        input.SetMousePosition(at);
        Frame();
    }
    void Release(Vector2 at) {
        input.BeginFrame();
        input.SetMousePosition(at);
        input.ReleaseMouseButton(0);
        Frame();
    }
};

TEST_F(InteractionTest, RadialFillAtAQuarterCoversOneQuadrant) {
    Image& image = ImageAt("Fill", *canvasObject, {100, 100}, {100, 100});
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillAmount(0.25f);
    auto polygons = image.FillPolygons();
    EXPECT_NEAR(Area(polygons), 0.25f, 1e-4f);
    for (const auto& polygon : polygons) {
        for (Vector2 point : polygon) {
            EXPECT_LE(point.x, 0.5f + 1e-4f);  // from the bottom, clockwise: the bottom-left quadrant
            EXPECT_LE(point.y, 0.5f + 1e-4f);
        }
    }
    // Radial fills go by angle: past a half, a 90 degree sweep from the top covers another quadrant.
    image.SetFillAmount(0.75f);
    EXPECT_NEAR(Area(image.FillPolygons()), 0.75f, 1e-4f);
    image.SetFillAmount(7.0f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    EXPECT_NEAR(Area(image.FillPolygons()), 1.0f, 1e-4f);
    image.SetFillAmount(0.0f);
    EXPECT_TRUE(image.FillPolygons().empty());
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90, FillMethod::Radial180}) {
        for (bool clockwise : {true, false}) {
            image.SetFillMethod(method);
            image.SetFillClockwise(clockwise);
            // Half of a radial sweep is half of the square by symmetry; linear fills are exact.
            bool radial = method != FillMethod::Horizontal && method != FillMethod::Vertical;
            float amount = radial ? 0.5f : 0.3f;
            image.SetFillAmount(amount);
            EXPECT_NEAR(Area(image.FillPolygons()), amount, 1e-4f) << static_cast<int>(method) << clockwise;
        }
    }
    DrawList list;
    canvas->AppendDrawCommands(list);
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_FALSE(list.Commands()[0].indices.empty());
}

TEST_F(InteractionTest, RaycastFindsTopmostFirstAndRespectsClippingAndInactiveObjects) {
    Image& back = ImageAt("Back", *canvasObject, {100, 100}, {100, 100});
    Image& front = ImageAt("Front", *canvasObject, {100, 100}, {50, 50});
    Image& ignored = ImageAt("NotTarget", *canvasObject, {100, 100}, {50, 50});
    ignored.SetRaycastTarget(false);
    auto hits = raycaster->Raycast({100, 100});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &front);
    EXPECT_EQ(hits[1], &back);
    front.GetSceneObject().SetActive(false);
    EXPECT_EQ(raycaster->Raycast({100, 100}), std::vector<Graphic*>{&back});
    // A masked parent hides what sticks out of it.
    RectTransform& viewport = Box("Viewport", *canvasObject, {300, 300}, {40, 40});
    viewport.GetSceneObject().AddComponent<RectMask2D>();
    Image& inside = ImageAt("Inside", viewport.GetSceneObject(), {20, 20}, {100, 100});
    EXPECT_EQ(raycaster->Raycast({300, 300}), std::vector<Graphic*>{&inside});
    EXPECT_TRUE(raycaster->Raycast({340, 300}).empty());
    DrawList list;
    canvas->AppendDrawCommands(list);
    ASSERT_TRUE(list.Commands().back().clip.has_value());
    ExpectRect(*list.Commands().back().clip, Rect(280, 280, 40, 40));
    // A canvas of higher sorting order is on top.
    SceneObject& overlayObject = world->CreateObject("Overlay");
    auto& overlay = overlayObject.AddComponent<Canvas>();
    overlay.SetSortingOrder(5);
    overlayObject.AddComponent<GraphicRaycaster>();
    Image& popup = ImageAt("Popup", overlayObject, {100, 100}, {10, 10});
    auto& events = world->CreateObject("EventSystem").AddComponent<EventSystem>();
    auto all = events.RaycastAll({100, 100});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &popup);
}

TEST_F(InteractionTest, ButtonClicksOnReleaseOverItselfButNotAfterADrag) {
    world->CreateObject("EventSystem").AddComponent<EventSystem>();
    Image& image = ImageAt("Button", *canvasObject, {100, 100}, {100, 60});
    auto& button = image.GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().Subscribe([&clicks]() { ++clicks; });
    Press({100, 100});
    EXPECT_EQ(button.State(), SelectionState::Pressed);
    EXPECT_NE(image.Tint(), Color::White());
    MoveTo({105, 100});  // within the 10 pixel threshold
    Release({105, 100});
    EXPECT_EQ(clicks, 1);
    // A drag past the threshold is not a click, even back over the button.
    Press({100, 100});
    MoveTo({130, 100});
    Release({100, 100});
    EXPECT_EQ(clicks, 1);
    // Released elsewhere: no click.
    Press({100, 100});
    Release({300, 300});
    EXPECT_EQ(clicks, 1);
    // Not interactable: no click, disabled tint.
    button.SetInteractable(false);
    Press({100, 100});
    Release({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.State(), SelectionState::Disabled);
}

// A hit test leaves out what a mask clips away at its point; over a grid of points across nested
// masks (the inner one reaching out of the outer), it finds exactly what a walk of everything finds.
TEST_F(InteractionTest, HitTestsSkipClippedPartsAndFindWhatAWholeWalkFinds) {
    ImageAt("Back", *canvasObject, {200, 200}, {400, 400});
    RectTransform& outer = Box("Outer", *canvasObject, {150, 150}, {100, 100});
    outer.GetSceneObject().AddComponent<RectMask2D>();
    ImageAt("OuterItem", outer.GetSceneObject(), {50, 50}, {150, 40});
    RectTransform& inner = Box("Inner", outer.GetSceneObject(), {90, 90}, {60, 60});
    inner.GetSceneObject().AddComponent<RectMask2D>();
    inner.GetSceneObject().AddComponent<Image>();
    ImageAt("InnerItem", inner.GetSceneObject(), {30, 30}, {80, 20});
    ImageAt("Front", *canvasObject, {250, 250}, {30, 30});
    int compared = 0;
    for (float x = 60; x <= 300; x += 10) {
        for (float y = 60; y <= 300; y += 10) {
            Vector2 at(x, y);
            std::vector<Graphic*> expected;
            canvas->VisitGraphics([&expected, at](Graphic& graphic, const std::optional<Rect>& clip) {
                if (graphic.IsRaycastTarget() && (!clip || clip->Contains(at)) && graphic.IsHitAt(at)) {
                    expected.insert(expected.begin(), &graphic);
                }
            });
            ASSERT_EQ(raycaster->Raycast(at), expected) << x << ", " << y;
            ASSERT_EQ(raycaster->TopmostAt(at), expected.empty() ? nullptr : expected.front()) << x << ", " << y;
            compared += expected.size() > 1 ? 1 : 0;
        }
    }
    EXPECT_GT(compared, 10);  // the grid crosses overlapping, clipped parts
}

// A walk of a canvas works out each element's place once; the next walk must see where things are
// then, whichever way they moved (the rectangle, or the Transform under it), and inside a walk the
// places read are those of a fresh computation.
TEST_F(InteractionTest, EachWalkOfTheCanvasSeesElementsWhereTheyAreNow) {
    RectTransform& panel = Box("Panel", *canvasObject, {100, 100}, {200, 200});
    RectTransform& row = Box("Row", panel.GetSceneObject(), {100, 100}, {200, 40});
    Image& target = ImageAt("Target", row.GetSceneObject(), {100, 20}, {40, 20});
    auto hit = [this](Vector2 at) { return raycaster->TopmostAt(at); };
    EXPECT_EQ(hit({100, 100}), &target);
    Rect outside = target.GetRectTransform()->ScreenRect();
    Rect inside;
    canvas->VisitGraphics(
        [&inside](Graphic& graphic, const std::optional<Rect>&) { inside = graphic.GetRectTransform()->ScreenRect(); });
    ExpectRect(inside, outside);
    panel.SetAnchoredPosition({200, 100});
    EXPECT_EQ(hit({100, 100}), nullptr);
    EXPECT_EQ(hit({200, 100}), &target);
    row.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(hit({235, 100}), &target);  // the target doubled about the row's pivot
    row.GetTransform().SetLocalPosition({0, 200, 0});
    EXPECT_EQ(hit({200, 300}), &target);
    EXPECT_EQ(hit({200, 100}), nullptr);
}

// The event system keeps the raycasters it found until the scene tree changes: a canvas destroyed,
// deactivated or added between two taps changes which button the next tap reaches.
TEST_F(InteractionTest, TapsReachTheTopmostCanvasStillLiveAfterTheTreeChanges) {
    world->CreateObject("EventSystem").AddComponent<EventSystem>();
    int lowerClicks = 0;
    ImageAt("Lower", *canvasObject, {100, 100}, {100, 60})
        .GetSceneObject()
        .AddComponent<Button>()
        .OnClick()
        .Subscribe([&lowerClicks]() { ++lowerClicks; });
    int upperClicks = 0;
    auto addOverlay = [&]() -> SceneObject& {
        SceneObject& overlay = world->CreateObject("Overlay");
        overlay.AddComponent<Canvas>().SetSortingOrder(5);
        overlay.AddComponent<GraphicRaycaster>();
        ImageAt("Upper", overlay, {100, 100}, {100, 60})
            .GetSceneObject()
            .AddComponent<Button>()
            .OnClick()
            .Subscribe([&upperClicks]() { ++upperClicks; });
        return overlay;
    };
    auto tap = [this]() {
        Press({100, 100});
        Release({100, 100});
    };
    SceneObject* overlay = &addOverlay();
    tap();
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);
    overlay->SetActive(false);
    tap();
    EXPECT_EQ(lowerClicks, 1);
    overlay->SetActive(true);
    tap();
    EXPECT_EQ(upperClicks, 2);
    world->Destroy(*overlay);
    Frame();  // freed at the end of this frame
    tap();
    EXPECT_EQ(lowerClicks, 2);
    // Only the raycaster goes: its canvas still draws, but takes no taps.
    overlay = &addOverlay();
    tap();
    EXPECT_EQ(upperClicks, 3);
    world->Destroy(*overlay->GetComponent<GraphicRaycaster>());
    tap();
    EXPECT_EQ(lowerClicks, 3);
    EXPECT_EQ(upperClicks, 3);
}

class ScrollTest : public InteractionTest {
protected:
    ScrollTest() {
        RectTransform& view = Box("Scroll", *canvasObject, {200, 400}, {200, 200});
        scroll = &view.GetSceneObject().AddComponent<ScrollRect>();
        view.GetSceneObject().AddComponent<Image>();  // catches presses between items
        content = &Element("Content", view.GetSceneObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        world->CreateObject("EventSystem").AddComponent<EventSystem>();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, InertiaGlidesAndSlowsAfterARelease) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    Press({200, 400});
    for (int i = 1; i <= 6; ++i) {
        MoveTo({200, 400.0f + 20.0f * static_cast<float>(i)});
    }
    EXPECT_TRUE(scroll->IsDragging());
    Release({200, 520});
    float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 100.0f);
    float afterRelease = content->AnchoredPosition().y;
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_GT(content->AnchoredPosition().y, afterRelease);
    EXPECT_LT(scroll->Velocity().y, speed * 0.7f);
    for (int i = 0; i < 600; ++i)
        Frame();
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_GE(scroll->VerticalNormalizedPosition(), -1e-3f);
}

TEST_F(ScrollTest, APressStopsTheGlideWhereItIsAndATapLeavesItStopped) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    scroll->SetVelocity({0, 600});
    Frame();
    ASSERT_GT(scroll->Velocity().y, 0.0f);
    Press({200, 400});
    float pressedAt = content->AnchoredPosition().y;
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    for (int i = 0; i < 5; ++i) {
        MoveTo({200, 400});
    }
    Release({200, 400});
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_EQ(content->AnchoredPosition().y, pressedAt);
}

TEST_F(ScrollTest, ElasticitySpringsBackFromPastTheEdgeAndRubberBandsTheDrag) {
    Press({200, 400});
    for (int i = 1; i <= 10; ++i) {
        MoveTo({200, 400.0f - 20.0f * static_cast<float>(i)});  // pull the top of the content down
    }
    float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -200.0f);  // the rubber band gives less than the 200 dragged
    Release({200, 200});
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.5f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->AnchoredPosition().y, 800.0f, 1e-3f);
    scroll->SetMovementType(MovementType::Clamped);
    scroll->SetVelocity({0, 5000});
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 800.0f, 1e-3f);
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/engine/core/World.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/SafeAreaInset.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using ui_test::UiFixture;

class SafeAreaInsetTest : public UiFixture {};

// A button hanging from the top edge moves down by the notch, and back when it goes.
TEST_F(SafeAreaInsetTest, ATopButtonStaysBelowTheNotch) {
    RectTransform& button = Element("Button", *canvasObject, {0, 1}, {0, 1}, {0.5f, 0.5f}, {60, -60}, {80, 80});
    button.GetSceneObject().AddComponent<SafeAreaInset>();
    world->Step(1.0 / 60.0);
    float top = button.ScreenRect().YMax();
    EXPECT_NEAR(top, 800.0f - 20.0f, 0.5f);

    screen.SetSafeArea(Rect(0.0f, 0.0f, 400.0f, 760.0f));
    world->Step(1.0 / 60.0);
    world->Step(1.0 / 60.0);
    EXPECT_NEAR(button.ScreenRect().YMax(), top - 40.0f, 0.5f);

    screen.ClearSafeArea();
    world->Step(1.0 / 60.0);
    world->Step(1.0 / 60.0);
    EXPECT_NEAR(button.ScreenRect().YMax(), top, 0.5f);
}

// Pinned to a side edge, it moves in from that side's inset (a phone held sideways); a button
// that is not pinned to a side keeps its place across.
TEST_F(SafeAreaInsetTest, AButtonPinnedToASideMovesInFromThatSidesInset) {
    struct Case {
        Vector2 anchor;
        float shift;
    };
    const Case cases[] = {{{0, 1}, 30.0f}, {{1, 1}, -20.0f}, {{0.5f, 1}, 0.0f}};
    for (const Case& c : cases) {
        screen.ClearSafeArea();
        RectTransform& button = Element("Button", *canvasObject, c.anchor, c.anchor, {0.5f, 0.5f}, {0, -60}, {80, 80});
        button.GetSceneObject().AddComponent<SafeAreaInset>();
        world->Step(1.0 / 60.0);
        float x = button.ScreenRect().x;
        screen.SetSafeArea(Rect(30.0f, 0.0f, 350.0f, 800.0f));
        world->Step(1.0 / 60.0);
        EXPECT_NEAR(button.ScreenRect().x, x + c.shift, 0.5f) << "anchored at x " << c.anchor.x;
        EXPECT_NEAR(button.ScreenRect().YMax(), 800.0f - 20.0f, 0.5f) << "no notch at the top";
        world->Destroy(button.GetSceneObject());
    }
}

// Stretched to an edge, it keeps that edge inside and the other where it was: a card across the
// bottom is narrowed past both sides' insets, a picture reaching the top is cut short below the
// notch; the bottom inset moves nothing (the notch is what it keeps clear of).
TEST_F(SafeAreaInsetTest, AnElementStretchedToAnEdgeKeepsThatEdgeInside) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot;
        Rect expected;  // on the screen, with 30 px at the left, 20 at the right, 40 at the top and 25 at the bottom
    };
    const Case cases[] = {
        {"card across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, Rect(30, 20, 350, 200)},
        {"picture up to the top", {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, Rect(30, 400, 350, 360)},
        {"left column", {0, 0}, {0, 1}, {0, 0.5f}, Rect(30, 0, 100, 760)},
        {"button at the bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, Rect(150, 20, 100, 200)},
    };
    for (const Case& c : cases) {
        screen.ClearSafeArea();
        bool stretchedX = c.anchorMin.x != c.anchorMax.x;
        bool stretchedY = c.anchorMin.y != c.anchorMax.y;
        Vector2 size(stretchedX ? 0.0f : 100.0f, stretchedY ? 0.0f : 200.0f);
        RectTransform& element =
            Element("Element", *canvasObject, c.anchorMin, c.anchorMax, c.pivot, {0, stretchedY ? 0.0f : 20.0f}, size);
        element.GetSceneObject().AddComponent<SafeAreaInset>();
        world->Step(1.0 / 60.0);
        screen.SetSafeArea(Rect(30.0f, 25.0f, 350.0f, 735.0f));
        world->Step(1.0 / 60.0);
        world->Step(1.0 / 60.0);
        Rect box = element.ScreenRect();
        EXPECT_NEAR(box.x, c.expected.x, 0.5f) << c.what;
        EXPECT_NEAR(box.XMax(), c.expected.XMax(), 0.5f) << c.what;
        EXPECT_NEAR(box.y, c.expected.y, 0.5f) << c.what;
        EXPECT_NEAR(box.YMax(), c.expected.YMax(), 0.5f) << c.what;

        screen.ClearSafeArea();
        world->Step(1.0 / 60.0);
        EXPECT_NEAR(element.ScreenRect().width, stretchedX ? 400.0f : 100.0f, 0.5f) << c.what << ": back without a notch";
        world->Destroy(element.GetSceneObject());
    }
}

// Placed anew by another layout (a landscape window), it insets from the new place instead of
// going back to where the scene first had it.
TEST_F(SafeAreaInsetTest, APlacementMadeAnewIsTheOneItInsetsFrom) {
    RectTransform& button = Element("Button", *canvasObject, {0, 1}, {0, 1}, {0.5f, 0.5f}, {60, -60}, {80, 80});
    button.GetSceneObject().AddComponent<SafeAreaInset>();
    screen.SetSafeArea(Rect(0.0f, 0.0f, 400.0f, 760.0f));
    world->Step(1.0 / 60.0);
    float notched = button.ScreenRect().YMax();

    button.SetAnchoredPosition({200, -60});
    world->Step(1.0 / 60.0);
    world->Step(1.0 / 60.0);
    EXPECT_NEAR(button.ScreenRect().YMax(), notched, 0.5f) << "still below the notch";
    EXPECT_GT(button.ScreenRect().x, 100.0f) << "and where the new layout put it";
}

// Another component growing the button (a bigger touch target) leaves its place alone: the notch
// is counted once.
TEST_F(SafeAreaInsetTest, AButtonResizedByAnotherComponentKeepsOneInset) {
    RectTransform& button = Element("Button", *canvasObject, {0, 1}, {0, 1}, {0.5f, 0.5f}, {60, -60}, {80, 80});
    button.GetSceneObject().AddComponent<SafeAreaInset>();
    screen.SetSafeArea(Rect(0.0f, 0.0f, 400.0f, 760.0f));
    world->Step(1.0 / 60.0);
    button.SetSizeDelta({120, 120});
    world->Step(1.0 / 60.0);
    world->Step(1.0 / 60.0);
    EXPECT_NEAR(button.AnchoredPosition().y, -100.0f, 0.01f);
    EXPECT_NEAR(button.SizeDelta().x, 120.0f, 0.01f);
}

}  // namespace

#include <gtest/gtest.h>

#include "dressup/SafeAreaInset.h"
#include "platform/engine/core/World.h"
#include "platform/engine/ui/RectTransform.h"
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

}  // namespace

#include <gtest/gtest.h>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/MinimumTargetSize.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using ui_test::ExpectRect;

// A 200 x 80 button with its 200 x 80 picture, on a canvas drawn at half size: 100 x 40 pixels.
class MinimumTargetSizeTest : public ui_test::UiFixture {
protected:
    MinimumTargetSizeTest() {
        canvas->SetScaleFactor(0.5f);
        canvas->UpdateRootRect();
        button = &Element("Button", *canvasObject, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {200, 80});
        art = &Element("Art", button->GetSceneObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {200, 80});
        target = &button->GetSceneObject().AddComponent<MinimumTargetSize>();
    }
    void Show(int width, int height) {
        screen.SetSize(width, height);
        canvas->UpdateRootRect();
        target->Apply();
    }

    RectTransform* button = nullptr;
    RectTransform* art = nullptr;
    MinimumTargetSize* target = nullptr;
};

TEST_F(MinimumTargetSizeTest, TheTargetGrowsAroundItsPivotWhileThePictureStaysAsDrawn) {
    Show(800, 400);
    // 40 pixels tall grows to 64, upward from the pivot at its bottom; 100 wide is wide enough.
    EXPECT_EQ(button->SizeDelta(), Vector2(200, 128));
    ExpectRect(button->ScreenRect(), Rect(350, 10, 100, 64));
    ExpectRect(art->ScreenRect(), Rect(350, 10, 100, 40));

    // While the button grows in by its own scale, its target is worked out from its parent's.
    button->GetTransform().SetLocalScale(Vector3(0.0f, 0.0f, 1.0f));
    target->Apply();
    EXPECT_EQ(button->SizeDelta(), Vector2(200, 128));
    button->GetTransform().SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));

    // At full scale it is big enough as designed.
    canvas->SetScaleFactor(1.0f);
    Show(800, 400);
    EXPECT_EQ(button->SizeDelta(), Vector2(200, 80));

    // A stretched axis follows its parent; a size given anew (another layout) is the one to grow from.
    canvas->SetScaleFactor(0.25f);
    button->SetAnchorMin({0, 0});
    button->SetAnchorMax({1, 0});
    button->SetSizeDelta({-40, 100});
    Show(800, 400);
    EXPECT_EQ(button->SizeDelta(), Vector2(-40, 256));
}

// A close button in the corner grows inward: its target stays on the screen, its cross where it was.
TEST_F(MinimumTargetSizeTest, ATargetInACornerGrowsInwardAndItsPictureStaysPut) {
    RectTransform& close = Element("Close", *canvasObject, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {64, 64});
    RectTransform& cross = Element("Cross", close.GetSceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    auto& grows = close.GetSceneObject().AddComponent<MinimumTargetSize>();
    Show(800, 400);
    Rect drawn = cross.ScreenRect();
    grows.Apply();
    ExpectRect(close.ScreenRect(), Rect(736, 336, 64, 64));
    ExpectRect(cross.ScreenRect(), drawn);
    EXPECT_NEAR(drawn.XMax(), 800.0f - 4.0f, 1e-3f);

    // Once big enough as designed, it goes back, and so does the cross.
    canvas->SetScaleFactor(1.0f);
    canvas->UpdateRootRect();
    grows.Apply();
    EXPECT_EQ(close.AnchoredPosition(), Vector2(-40, -40));
    EXPECT_EQ(cross.AnchoredPosition(), Vector2(0, 0));
}

TEST_F(MinimumTargetSizeTest, LandscapeOnlyKeepsTheDesignedSizeInAPortraitWindow) {
    target->SetLandscapeOnly(true);
    Show(400, 800);
    EXPECT_EQ(button->SizeDelta(), Vector2(200, 80));
    EXPECT_EQ(target->SmallestPixels(), 0.0f);
    Show(800, 400);
    EXPECT_EQ(button->SizeDelta(), Vector2(200, 128));
    EXPECT_EQ(target->SmallestPixels(), 64.0f);
    Show(400, 800);
    EXPECT_EQ(button->SizeDelta(), Vector2(200, 80));
}

}  // namespace

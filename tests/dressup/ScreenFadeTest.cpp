#include <gtest/gtest.h>

#include <memory>

#include "dressup/FadeWhenHidden.h"
#include "dressup/ScreenFade.h"
#include "platform/engine/core/World.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using ui_test::UiFixture;

class ScreenFadeTest : public UiFixture {
protected:
    void SetUp() override {
        veilObject = &Element("Veil", *canvasObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).GetSceneObject();
        veilObject->SetActive(false);
        image = &veilObject->AddComponent<Image>();
        image->SetColor(LILAC);
        fade = &veilObject->AddComponent<ScreenFade>();
        fade->veil = image;
        fade->seconds = 0.4f;
        panel = &Element("Panel", *canvasObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).GetSceneObject();
        auto& hidden = panel->AddComponent<FadeWhenHidden>();
        hidden.fade = fade;
        hidden.color = PINK;
    }
    void Seconds(double seconds) {
        for (double passed = 0.0; passed < seconds - 1e-9; passed += 0.05) {
            world->Step(0.05);
        }
    }

    static constexpr Color LILAC{0.8f, 0.7f, 1.0f, 1.0f};
    static constexpr Color PINK{1.0f, 0.9f, 0.95f, 1.0f};
    SceneObject* veilObject = nullptr;
    Image* image = nullptr;
    ScreenFade* fade = nullptr;
    SceneObject* panel = nullptr;
};

// The scene opens under the veil in its own colour, which thins out and then switches off.
TEST_F(ScreenFadeTest, TheVeilThinsOutAndSwitchesItselfOff) {
    veilObject->SetActive(true);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
    EXPECT_EQ(image->GetColor().r, LILAC.r);
    Seconds(0.2);
    float halfway = image->GetColor().a;
    EXPECT_GT(halfway, 0.05f);
    EXPECT_LT(halfway, 0.5f) << "quick at first";
    Seconds(0.1);
    EXPECT_LT(image->GetColor().a, halfway);
    Seconds(0.15);
    EXPECT_FALSE(veilObject->ActiveSelf());
    EXPECT_FALSE(fade->IsFading());
}

// Hiding the panel veils the screen in the panel's colour; hiding it again mid-fade starts over.
TEST_F(ScreenFadeTest, HidingAPanelFadesFromItsColour) {
    panel->SetActive(false);
    ASSERT_TRUE(veilObject->ActiveSelf());
    EXPECT_EQ(image->GetColor(), PINK);
    Seconds(0.2);
    EXPECT_LT(image->GetColor().a, 0.5f);
    panel->SetActive(true);
    panel->SetActive(false);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
    Seconds(0.45);
    EXPECT_FALSE(veilObject->ActiveSelf());

    // Taking the scene down hides the panel too, with nothing left to fade.
    world->Destroy(*veilObject);
    world->Destroy(*panel);
    world->Step(0.05);
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CloseOnBack.h"

namespace close_on_back_test {
namespace {

// Popups whose close buttons hide them, and the back key pressed frame by frame.
class CloseOnBackTest : public ::testing::Test {
protected:
    SceneObject& Popup(const std::string& name) {
        SceneObject& popup = world->CreateObject(name);
        SceneObject& close = world->CreateObject("BtnClose", &popup);
        auto& button = close.AddComponent<Button>();
        button.OnClick().Subscribe([&popup]() { popup.SetActive(false); });
        auto& back = popup.AddComponent<CloseOnBack>();
        back.Construct(input);
        back.SetCloseButton(&button);
        return popup;
    }

    void Frame(bool back) {
        input.BeginFrame();
        if (back) {
            input.PressKey(KeyCode::Escape);
        }
        world->Step(1.0 / 60.0);
    }

    Input input;
    std::unique_ptr<World> world = World::CreateManual();
};

TEST_F(CloseOnBackTest, EachPressClosesTheLastOpenedPopupOnlyAndThenNothing) {
    SceneObject& unlock = Popup("DialogPurchase");
    Frame(false);
    SceneObject& screenshot = Popup("PopupScreenshot");
    Frame(false);

    Frame(true);
    EXPECT_FALSE(screenshot.ActiveSelf());
    EXPECT_TRUE(unlock.ActiveSelf());
    Frame(true);
    EXPECT_FALSE(unlock.ActiveSelf());
    Frame(true);  // nothing open: nothing happens

    unlock.SetActive(true);  // opened again, now the last one
    screenshot.SetActive(true);
    Frame(false);
    Frame(true);
    EXPECT_FALSE(screenshot.ActiveSelf());
    EXPECT_TRUE(unlock.ActiveSelf());
}

// A house ad's close button appears after a few seconds: until then the back key does nothing,
// not even to a popup beneath it.
TEST_F(CloseOnBackTest, AHiddenOrDisabledCloseButtonKeepsTheTopPopupAndThoseBeneathIt) {
    SceneObject& below = Popup("PopupUnequipQ");
    Frame(false);
    SceneObject& ad = Popup("Interstitial");
    Button* close = ad.GetComponent<CloseOnBack>()->CloseButton();
    Frame(false);

    close->GetTransform().SetLocalScale(Vector3(0.0f, 0.0f, 0.0f));
    Frame(true);
    close->GetTransform().SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    close->SetInteractable(false);
    Frame(true);
    close->SetInteractable(true);
    close->GetSceneObject().SetActive(false);
    Frame(true);
    EXPECT_TRUE(ad.ActiveSelf());
    EXPECT_TRUE(below.ActiveSelf());

    close->GetSceneObject().SetActive(true);
    Frame(true);
    EXPECT_FALSE(ad.ActiveSelf());
    EXPECT_TRUE(below.ActiveSelf());
}

}  // namespace
}  // namespace close_on_back_test

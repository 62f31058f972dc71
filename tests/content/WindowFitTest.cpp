#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "composition/GameApp.h"
#include "composition/GameDisplay.h"
#include "dressup/Doll.h"
#include "dressup/EquippableItem.h"
#include "dressup/EquippableItemGroup.h"
#include "dressup/GameDressUp.h"
#include "platform/engine/automation/ScriptRunner.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/composition/HeadlessOptions.h"
#include "tests/support/TempDir.h"

namespace window_fit_test {

constexpr float SLACK = 1.0f;  // pixels: rounding of the frames' positions
const std::string BANNER = "AdsService/CrossPromoAdsView/Banner_Bottom";

struct WindowCase {
    const char* name;
    int startWidth, startHeight;
    std::vector<std::pair<int, int>> resizes;  // applied in order after the doll is chosen
};

// The shipped game with its house banner, in windows of other shapes than the phone's.
class WindowFit : public ::testing::TestWithParam<WindowCase> {
protected:
    void Start(int width, int height, bool safeArea = false) {
        LaunchOptions options = HeadlessOptions(_data.Path());
        options.windowWidth = width;
        options.windowHeight = height;
        options.safeArea = safeArea;
        _app = std::make_unique<GameApp>(options);
        ASSERT_TRUE(_app->Start());
        ASSERT_TRUE(World().Scenes().LoadSceneNow("GameDressUp"));
        Seconds(3.0);  // the house banner comes up
        _screen = World().FindObjectOfType<GameDressUp>();
        ASSERT_NE(_screen, nullptr);
    }
    ::World& World() { return _app->GetWorld(); }
    void Seconds(double seconds) {
        for (double waited = 0.0; waited < seconds; waited += 0.1) {
            World().Step(0.1);
        }
    }
    SceneObject* Object(const std::string& path) { return ScriptRunner::FindByPath(World(), path); }
    Rect ScreenRectOf(const std::string& path) { return Object(path)->GetComponent<RectTransform>()->ScreenRect(); }

    // The screen box of every picture the doll shows in front of the background, or of the
    // background's pictures.
    std::vector<std::pair<std::string, Rect>> DollPictures(bool background = false) {
        std::vector<std::pair<std::string, Rect>> boxes;
        const Camera* camera = Camera::Main(World());
        for (SpriteRenderer* renderer : _screen->doll->GetSceneObject().GetComponentsInChildren<SpriteRenderer>()) {
            if ((renderer->SortingOrder() <= -100) != background || !renderer->GetSceneObject().IsActiveInHierarchy()) {
                continue;
            }
            Bounds bounds = renderer->GetBounds();
            Vector3 low = camera->WorldToScreenPoint(bounds.Min());
            Vector3 high = camera->WorldToScreenPoint(bounds.Max());
            boxes.emplace_back(renderer->GetSceneObject().Path(), Rect(low.x, low.y, high.x - low.x, high.y - low.y));
        }
        return boxes;
    }

    // The part of the window the doll has: above the item panel in a portrait window, beside
    // it (and above the banner) in a landscape one.
    Rect OpenPart(const std::string& where) {
        const Screen& screen = _app->Display().GetScreen();
        float width = static_cast<float>(screen.Width());
        float height = static_cast<float>(screen.Height());
        Rect panel = ScreenRectOf("Canvas/BottomPanel");
        EXPECT_TRUE(Object(BANNER)->IsActiveInHierarchy()) << where;
        Rect banner = ScreenRectOf(BANNER);
        EXPECT_GE(panel.y, banner.YMax() - SLACK) << where << ": the panel sits on the banner";
        if (width <= height) {
            EXPECT_LE(panel.YMax() / height, 0.45f) << where << ": the panel and banner take " << panel.YMax() / height;
            return Rect(0.0f, panel.YMax(), width, height - panel.YMax());
        }
        EXPECT_NEAR(panel.XMax(), width, SLACK) << where << ": the panel stands at the right";
        EXPECT_GE(panel.width, width * 0.4f) << where;
        float notch = screen.SafeArea().x;
        return Rect(notch, banner.YMax(), panel.x - notch, height - banner.YMax());
    }
    static bool Inside(const Rect& box, const Rect& part) {
        return box.x >= part.x - SLACK && box.XMax() <= part.XMax() + SLACK && box.y >= part.y - SLACK &&
               box.YMax() <= part.YMax() + SLACK;
    }

    // Every picture of the doll lies inside the part of the window she has; the panel sits on
    // the banner, not over it.
    void ExpectWholeDollInView(const std::string& where) {
        const Screen& screen = _app->Display().GetScreen();
        float width = static_cast<float>(screen.Width());
        Rect open = OpenPart(where);
        std::vector<std::pair<std::string, Rect>> pictures = DollPictures();
        ASSERT_GT(pictures.size(), 4u) << where;
        float top = 0.0f;
        for (const auto& [path, box] : pictures) {
            EXPECT_TRUE(Inside(box, open)) << where << " " << path << " is cut off or behind the panel";
            top = std::max(top, box.YMax());
        }
        // Head to feet, and not a small figure in a corner: at least half the open height.
        float bottom = open.YMax();
        for (const auto& [path, box] : pictures) {
            bottom = std::min(bottom, box.y);
        }
        EXPECT_GE(top - bottom, open.height * 0.5f) << where;
        // The room goes on to both sides of the window, instead of ending in a flat colour.
        float left = width;
        float right = 0.0f;
        for (const auto& [path, box] : DollPictures(true)) {
            left = std::min(left, box.x);
            right = std::max(right, box.XMax());
        }
        EXPECT_LE(left, 0.0f) << where;
        EXPECT_GE(right, width) << where;
    }

    // Calls `check` with the path and screen box of every button a child can reach: the game's
    // screen, its parents' corner, the unlock dialog, the take-off popup and the house banner.
    template <typename Check>
    void ForEachReachableButton(const std::string& where, Check check) {
        ASSERT_TRUE(Object(BANNER)->IsActiveInHierarchy()) << where;
        for (const char* shown : {"Canvas/PanelParents", "Canvas/DialogPurchase", "Canvas/PopupUnequipQ"}) {
            Object(shown)->SetActive(true);
        }
        Seconds(1.0);  // the dialog has grown in
        int checked = 0;
        bool banner = false;
        for (Button* button : World().FindObjectsOfType<Button>()) {
            const std::string path = button->GetSceneObject().Path();
            if ((path.rfind("Canvas/", 0) != 0 && path.rfind("AdsService/", 0) != 0) ||
                path == "Canvas/CheatBtnForTrustedDevice") {
                continue;  // the testers' console and their hidden corner
            }
            check(path, button->GetComponent<RectTransform>()->ScreenRect());
            ++checked;
            banner = banner || path == BANNER;
        }
        EXPECT_GT(checked, 20) << where;
        EXPECT_TRUE(banner) << where;
        for (const char* shown : {"Canvas/PanelParents", "Canvas/DialogPurchase", "Canvas/PopupUnequipQ"}) {
            Object(shown)->SetActive(false);
        }
    }

    // Each at least 64 pixels each way (about 44 points on a phone).
    void ExpectBigTargets(const std::string& where) {
        ForEachReachableButton(where, [&where](const std::string& path, const Rect& box) {
            EXPECT_GE(std::min(box.width, box.height), 64.0f - 0.5f) << where << " " << path;
        });
    }

    // None under the notch at the side, nor below the bottom inset or above the safe area's top.
    void ExpectClearOfTheNotch(const std::string& where) {
        Rect safe = _app->Display().GetScreen().SafeArea();
        ForEachReachableButton(where, [&where, &safe](const std::string& path, const Rect& box) {
            EXPECT_GE(box.x, safe.x - SLACK) << where << " " << path << " is under the notch";
            EXPECT_GE(box.y, safe.y - SLACK) << where << " " << path;
            EXPECT_LE(box.YMax(), safe.YMax() + SLACK) << where << " " << path;
        });
    }

    dressup_test::TempDir _data;
    std::unique_ptr<GameApp> _app;
    GameDressUp* _screen = nullptr;
};

TEST_P(WindowFit, TheWholeDollShowsAboveThePanelAtStartAndAfterEveryResize) {
    const WindowCase& window = GetParam();
    Start(window.startWidth, window.startHeight);
    _screen->StartGameWithDoll(World().FindTemplate("Prefabs/Dolls/Doll_Mia"));
    Seconds(1.0);
    ExpectWholeDollInView("start");
    for (auto [width, height] : window.resizes) {
        _app->Display().GetScreen().SetSize(width, height);
        Seconds(0.5);
        ExpectWholeDollInView(std::to_string(width) + "x" + std::to_string(height));
    }
}

// In a landscape window the panel stands beside the doll: every target keeps its size, and each
// group's framing shows the item just put on whole (the shoes on her feet, the necklace, the hat).
class LandscapeWindow : public WindowFit {};

TEST_P(LandscapeWindow, KeepsTargetsBigAndShowsEveryGroupsItemWhole) {
    const WindowCase& window = GetParam();
    Start(window.startWidth, window.startHeight);
    ExpectBigTargets("doll selection");
    _screen->StartGameWithDoll(World().FindTemplate("Prefabs/Dolls/Doll_Zoe"));
    Seconds(1.0);
    ExpectBigTargets("dress-up");
    const std::string groups = "Canvas/BottomPanel/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup";
    for (int group = 0; group < 9; ++group) {
        _screen->OnItemGroupBtnPressed(Object(groups + std::to_string(group)));
        ASSERT_GT(_screen->itemsInSelectedGroup.size(), 1u);
        const EquippableItem* item = _screen->itemsInSelectedGroup[1].Get();
        if (!_screen->doll->HasItemEquipped(item)) {  // her own hair is worn already
            _screen->OnItemBtnPressed(Object("Canvas/BottomPanel/ScrollRectItems/PanelItems/BtnItem1"));
        }
        Seconds(1.0);  // the framing has moved and the hop is over
        const EquippableItem* worn = _screen->doll->GetDisplayedCopy(item);
        ASSERT_NE(worn, nullptr) << "group " << group;
        Rect open = OpenPart("group " + std::to_string(group));
        const Camera* camera = Camera::Main(World());
        for (SpriteRenderer* renderer : worn->GetSceneObject().GetComponentsInChildren<SpriteRenderer>()) {
            Bounds bounds = renderer->GetBounds();
            Vector3 low = camera->WorldToScreenPoint(bounds.Min());
            Vector3 high = camera->WorldToScreenPoint(bounds.Max());
            EXPECT_TRUE(Inside(Rect(low.x, low.y, high.x - low.x, high.y - low.y), open))
                << renderer->GetSceneObject().Path() << " is cut off in its group's framing";
        }
    }
    // The last group open frames the hands; a surprise outfit is shown whole all the same, also
    // after the window changes shape.
    _screen->OnBtnSurprisePressed();
    Seconds(1.0);
    ExpectWholeDollInView("after a surprise");
    _app->Display().GetScreen().SetSize(1024, 600);
    Seconds(0.5);
    ExpectWholeDollInView("after a surprise, resized");
}

// The house ads' own windows are laid out for the phone and scaled by the window's shorter side;
// their install, skip and close buttons keep 64-pixel targets all the same, wholly on the screen.
TEST_P(LandscapeWindow, TheHouseAdsWindowsKeepTheirButtonsBigAndOnTheScreen) {
    const WindowCase& window = GetParam();
    Start(window.startWidth, window.startHeight);
    const auto width = static_cast<float>(window.startWidth);
    const auto height = static_cast<float>(window.startHeight);
    for (const char* name : {"Interstitial", "Reward", "RewardedInterstitial"}) {
        const std::string path = "AdsService/CrossPromoAdsView/" + std::string(name);
        Object(path)->SetActive(true);
        Seconds(12.0);  // the bar has filled and the close button grown in
        int checked = 0;
        for (Button* button : World().FindObjectsOfType<Button>()) {
            const std::string at = button->GetSceneObject().Path();
            if (at.rfind(path + "/", 0) != 0) {
                continue;
            }
            Rect box = button->GetComponent<RectTransform>()->ScreenRect();
            float across = std::min(box.XMax(), width) - std::max(box.x, 0.0f);
            float up = std::min(box.YMax(), height) - std::max(box.y, 0.0f);
            EXPECT_GE(std::min(across, up), 64.0f - 0.5f) << at << " on the screen";
            ++checked;
        }
        EXPECT_GE(checked, 2) << name;  // install and close, and skip on the videos
        Object(path)->SetActive(false);
    }
}

// A phone held sideways has its notch at one side (--safe-area puts it at the left of a
// landscape window): the left column and the doll move in past it, and no button stays under it.
TEST_P(LandscapeWindow, WithANotchAtTheSideNoButtonAndNoPartOfTheDollIsUnderIt) {
    const WindowCase& window = GetParam();
    Start(window.startWidth, window.startHeight, true);
    const Screen& screen = _app->Display().GetScreen();
    ASSERT_NEAR(screen.SafeArea().x, window.startWidth * 0.05f, SLACK) << "the notch is at the left";
    ASSERT_EQ(screen.SafeArea().YMax(), static_cast<float>(window.startHeight)) << "and not at the top";
    ExpectClearOfTheNotch("doll selection");
    _screen->StartGameWithDoll(World().FindTemplate("Prefabs/Dolls/Doll_Mia"));
    Seconds(1.0);
    ExpectClearOfTheNotch("dress-up");
    ExpectWholeDollInView("dress-up");
    ExpectBigTargets("dress-up");
}

// The house ads' full-screen windows on a notched phone, upright (notch at the top) and held
// sideways (notch at the left): nothing a child taps and nothing that tells what is shown (the
// "Ad" badge, the progress bar, the game's icon, name and every label) is under the notch; the
// splash and the backdrop may reach under it.
class NotchedWindow : public WindowFit {};

TEST_P(NotchedWindow, TheHouseAdsWindowsKeepTheirButtonsAndLabelsClearOfTheNotch) {
    const WindowCase& window = GetParam();
    Start(window.startWidth, window.startHeight, true);
    Rect safe = _app->Display().GetScreen().SafeArea();
    ASSERT_GT(std::max(safe.x, static_cast<float>(window.startHeight) - safe.YMax()), 30.0f) << "a notch is simulated";
    for (const char* name : {"Interstitial", "Reward", "RewardedInterstitial"}) {
        const std::string path = "AdsService/CrossPromoAdsView/" + std::string(name);
        Object(path)->SetActive(true);
        Seconds(12.0);  // the bar has filled and the close button is in
        std::vector<std::string> checked;
        for (RectTransform* rect : Object(path)->GetComponentsInChildren<RectTransform>()) {
            const SceneObject& element = rect->GetSceneObject();
            const std::string full = element.Path();
            if (full.size() <= path.size()) {
                continue;  // the window itself
            }
            const std::string at = full.substr(path.size() + 1);
            bool telling = at == "Bar" || at == "AdBadge" || at == "Card/Icon" || element.GetComponent<Button>() != nullptr ||
                           element.GetComponent<Text>() != nullptr;
            if (!telling || !element.IsActiveInHierarchy()) {
                continue;
            }
            Rect box = rect->ScreenRect();
            EXPECT_GE(box.x, safe.x - SLACK) << name << "/" << at << " is under the notch at the side";
            EXPECT_LE(box.XMax(), safe.XMax() + SLACK) << name << "/" << at;
            EXPECT_LE(box.YMax(), safe.YMax() + SLACK) << name << "/" << at << " is under the notch at the top";
            checked.push_back(at);
        }
        for (const char* shown : {"Close", "Bar", "AdBadge", "Card/Icon", "Card/AppName", "Card/Install"}) {
            EXPECT_NE(std::find(checked.begin(), checked.end(), shown), checked.end()) << name << "/" << shown;
        }
        Object(path)->SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowFit,
                         ::testing::Values(WindowCase{"Landscape", 800, 600, {}}, WindowCase{"Wide", 960, 540, {}},
                                           WindowCase{"WideLarge", 1280, 720, {}}, WindowCase{"Small", 360, 480, {}},
                                           WindowCase{"Resized", 540, 960, {{800, 600}, {1280, 720}, {400, 500}, {540, 960}}}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Windows, LandscapeWindow,
                         ::testing::Values(WindowCase{"FourByThree", 800, 600, {}}, WindowCase{"Wide", 960, 540, {}},
                                           WindowCase{"WideLarge", 1280, 720, {}}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Windows, NotchedWindow,
                         ::testing::Values(WindowCase{"Portrait", 540, 960, {}}, WindowCase{"FourByThree", 800, 600, {}},
                                           WindowCase{"Wide", 960, 540, {}}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace window_fit_test

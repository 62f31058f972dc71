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
#include "platform/engine/ui/RectTransform.h"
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
    void Start(int width, int height) {
        LaunchOptions options = HeadlessOptions(_data.Path());
        options.windowWidth = width;
        options.windowHeight = height;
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

    // Every picture of the doll lies inside the window, above the item panel; the panel sits
    // on the banner, not under it; the panel keeps the phone's share of the height.
    void ExpectWholeDollInView(const std::string& where) {
        const Screen& screen = _app->Display().GetScreen();
        float width = static_cast<float>(screen.Width());
        float height = static_cast<float>(screen.Height());
        Rect panel = ScreenRectOf("Canvas/BottomPanel");
        ASSERT_TRUE(Object(BANNER)->IsActiveInHierarchy()) << where;
        Rect banner = ScreenRectOf(BANNER);
        EXPECT_GE(panel.y, banner.YMax() - SLACK) << where;
        EXPECT_LE(panel.YMax() / height, 0.45f) << where << ": the panel and banner take " << panel.YMax() / height;
        std::vector<std::pair<std::string, Rect>> pictures = DollPictures();
        ASSERT_GT(pictures.size(), 4u) << where;
        for (const auto& [path, box] : pictures) {
            EXPECT_GE(box.x, -SLACK) << where << " " << path;
            EXPECT_LE(box.XMax(), width + SLACK) << where << " " << path;
            EXPECT_GE(box.y, panel.YMax() - SLACK) << where << " " << path << " is behind the panel";
            EXPECT_LE(box.YMax(), height + SLACK) << where << " " << path;
        }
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

INSTANTIATE_TEST_SUITE_P(Windows, WindowFit,
                         ::testing::Values(WindowCase{"Landscape", 800, 600, {}},
                                           WindowCase{"Small", 360, 480, {}},
                                           WindowCase{"Resized", 540, 960, {{800, 600}, {1280, 720}, {400, 500}, {540, 960}}}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace window_fit_test

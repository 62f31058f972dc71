#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/render/PngCodec.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/XServerSupport.h"

namespace house_ads_window_test {

using namespace std::chrono_literals;

const std::filesystem::path SOURCE = std::filesystem::path(DRESSUP_SOURCE_DIR);
const std::string VIEW = "AdsService/CrossPromoAdsView/";

using dressup_test::OnPath;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

struct Rgb {
    int r;
    int g;
    int b;
};

// The colour at (x, y), y counted from the top row, of a saved screenshot.
std::optional<Rgb> PixelAt(const std::filesystem::path& file, int x, int y) {
    std::string bytes = ReadAll(file);
    auto image = PngCodec::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), file.string());
    if (!image || x >= image->width || y >= image->height) {
        return std::nullopt;
    }
    const std::uint8_t* pixel = &image->pixels[(static_cast<std::size_t>(y) * image->width + x) * 4];
    return Rgb{pixel[0], pixel[1], pixel[2]};
}

void ExpectNear(const std::optional<Rgb>& actual, Rgb expected, const std::string& what) {
    ASSERT_TRUE(actual.has_value()) << what;
    EXPECT_NEAR(actual->r, expected.r, 12) << what;
    EXPECT_NEAR(actual->g, expected.g, 12) << what;
    EXPECT_NEAR(actual->b, expected.b, 12) << what;
}

// The real game in a real X window draws each house-ad window the game can ask for; a script opens
// them one by one and saves what the window showed once it is there (the banner) or its close
// button has grown in after the countdown (the full-screen windows); with DRESSUP_SCREENSHOT_DIR
// set the pictures are also copied there for a person to look at.
// The game starts house ads for banners, interstitials and rewards only, so a rewarded interstitial
// is answered at once without a window.
TEST(HouseAdsWindowTest, EachHouseAdWindowIsDrawnWithItsAdBadgeInARealWindow) {
    if (!OnPath("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    dressup_test::TempDir folder;
    std::filesystem::path resources = folder.Path() / "resources";
    std::filesystem::copy(SOURCE / "resources", resources, std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(SOURCE / "tests/composition/scripts/HouseAdsSandbox.json", resources / "Scenes" / "Loading.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::string config = ReadAll(resources / "AppConfig" / "com.tavira.orbel.json");
    std::size_t flag = config.find("\"BackFill_skippableReward\": false");
    ASSERT_NE(flag, std::string::npos);
    std::ofstream(resources / "AppConfig" / "com.tavira.orbel.json")
        << config.replace(flag, 34, "\"BackFill_skippableReward\": true ");
    std::filesystem::path shots = folder.Path() / "screenshots";
    std::filesystem::create_directories(shots);
    auto shot = [&shots](const std::string& name) { return (shots / (name + ".png")).string(); };
    // clang-format off
    std::string script = R"([
        {"step": "waitUntil", "active": ")" + VIEW + R"(Banner_Bottom", "timeout": 20},
        {"step": "wait", "frames": 2},
        {"step": "screenshot", "file": ")" + shot("banner") + R"("},
        {"step": "wait", "frames": 2},
        {"step": "tap", "at": "Canvas/BtnInterstitial"},
        {"step": "waitUntil", "shown": ")" + VIEW + R"(Interstitial/Close", "timeout": 20},
        {"step": "wait", "frames": 2},
        {"step": "screenshot", "file": ")" + shot("interstitial") + R"("},
        {"step": "wait", "frames": 2},
        {"step": "tap", "at": ")" + VIEW + R"(Interstitial/Close"},
        {"step": "tap", "at": "Canvas/BtnReward"},
        {"step": "waitUntil", "shown": ")" + VIEW + R"(Reward/Close", "timeout": 20},
        {"step": "wait", "frames": 2},
        {"step": "screenshot", "file": ")" + shot("reward") + R"("},
        {"step": "wait", "frames": 2},
        {"step": "tap", "at": ")" + VIEW + R"(Reward/Close"},
        {"step": "assertText", "path": "Canvas/Result", "text": "Reward: true"},
        {"step": "tap", "at": "Canvas/BtnRewardedInterstitial"},
        {"step": "assertText", "path": "Canvas/Result", "text": "RewardedInterstitial: false"},
        {"step": "assertInactive", "path": ")" + VIEW + R"(RewardedInterstitial"}
    ])";
    // clang-format on
    std::filesystem::path scriptFile = folder.Path() / "script.json";
    std::ofstream(scriptFile) << script;

    dressup_test::XServer server;
    ASSERT_TRUE(server.IsReady());
    std::filesystem::path log = folder.Path() / "game.log";
    std::filesystem::path data = folder.Path() / "data";
    // libdbus and the X libraries SDL loads keep allocations past exit; our own code is leak-checked
    // by the unit tests. The game is ended by its id if it outlives its bound.
    std::string display = "DISPLAY=" + server.Display();
    // Kept packed: it reads as one command line.
    // clang-format off
    dressup_test::ChildProcess game({"env", "-u", "SDL_VIDEODRIVER", display, "SDL_AUDIODRIVER=dummy",
                                     "ASAN_OPTIONS=detect_leaks=0", DRESSUP_BINARY, "--software-renderer", "--offline", "--lang",
                                     "en_US", "--seconds", "60", "--resources", resources.string(), "--data-dir",
                                     data.string(), "--log-file", log.string(), "--script", scriptFile.string()});
    // clang-format on
    ASSERT_TRUE(game.Started());
    int exitCode = game.ExitCode(std::chrono::seconds(120));
    std::string text = ReadAll(log);
    ASSERT_EQ(exitCode, 0) << text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
    EXPECT_EQ(text.find("No display could be opened"), std::string::npos) << "the run fell back to headless";
    EXPECT_NE(text.find("passed: 20 steps"), std::string::npos) << text.substr(0, 4000);

    // A 540 x 960 window, one canvas unit a pixel: the yellow "Ad" badge of the bottom banner, and
    // of each full-screen window beside its revealed close button.
    if (const char* keep = std::getenv("DRESSUP_SCREENSHOT_DIR"); keep != nullptr && *keep != '\0') {
        std::filesystem::create_directories(keep);
        std::filesystem::copy(shots, keep,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    const Rgb badge{255, 210, 63};
    const Rgb closeButton{107, 74, 138};
    ExpectNear(PixelAt(shot("banner"), 38, 888), badge, "banner badge");
    for (const char* window : {"interstitial", "reward"}) {
        ExpectNear(PixelAt(shot(window), 62, 32), badge, std::string(window) + " badge");
        ExpectNear(PixelAt(shot(window), 498, 61), closeButton, std::string(window) + " close button");
    }
}

}  // namespace house_ads_window_test

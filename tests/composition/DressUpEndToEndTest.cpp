#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/render/PngCodec.h"
#include "tests/composition/ScriptSteps.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameLog.h"
#include "tests/support/ResourcesWithoutHouseAds.h"
#include "tests/support/TempDir.h"
#include "tests/support/XServerSupport.h"

namespace dress_up_end_to_end_test {
namespace {

using dressup_test::TempDir;
using Json = nlohmann::json;
// A failure bound on one run of the game, far past its scripted frames.
constexpr std::chrono::minutes RUN_BOUND{5};

const std::string GROUP_BUTTON = "Canvas/BottomPanel/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup";
const std::string ITEM_BUTTON = "Canvas/BottomPanel/ScrollRectItems/PanelItems/BtnItem";
const std::string GROUPS_RIGHT = "Canvas/BottomPanel/BtnItemGroupsRight";
const std::string DOLL = "Doll_Mia";
const std::string PRODUCT = "Orbel Dress Up";

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The plain steps, and the moves through the dress-up screen.
class Script final : public dressup_test::ScriptSteps<Script> {
public:
    // The loading screen, then the first doll card.
    Script& OpenWithDoll() {
        Wait(5.5).Active("Canvas/PanelDollSelection").Tap("Canvas/PanelDollSelection/CardMia");
        return Inactive("Canvas/PanelDollSelection").Active(DOLL);
    }
    Script& SelectGroup(int index) { return Tap(GROUP_BUTTON + std::to_string(index)).Wait(0.4); }
    Script& ScrollGroups(const std::string& arrow, int presses) {
        for (int i = 0; i < presses; ++i) {
            Tap("Canvas/BottomPanel/" + arrow);
        }
        return Wait(1.0);
    }
    // Put on by its button, off by its button, on again, off by tapping it on the doll.
    Script& WearAndTakeOffBothWays(int button, const std::string& item, bool offByButton = true) {
        std::string worn = DOLL + "/" + item;
        Tap(ITEM_BUTTON + std::to_string(button)).Active(worn);
        if (offByButton) {
            Tap(ITEM_BUTTON + std::to_string(button)).Missing(worn);
            Tap(ITEM_BUTTON + std::to_string(button)).Active(worn);
        }
        Tap(worn).Active("Canvas/PopupUnequipQ").Tap("Canvas/PopupUnequipQ/Window/BtnYes");
        return Inactive("Canvas/PopupUnequipQ").Missing(worn);
    }
};

// Every group, each item on and off both ways, the background that cannot be left empty, a
// locked dress unlocked through the ten-second wait, and a picture saved to the gallery.
Script FirstVisit(const std::string& savedText) {
    Script script;
    script.OpenWithDoll();
    const std::vector<std::pair<int, std::string>> leftGroups = {{0, "Dress02"}, {1, "Top02"}, {2, "Bottom02"}, {3, "Shoes02"}};
    for (const auto& [group, item] : leftGroups) {
        script.SelectGroup(group).WearAndTakeOffBothWays(1, item);
    }
    // Hair only peeks out at the list's edge; one push of the arrow brings it in.
    script.ScrollGroups("BtnItemGroupsRight", 1).SelectGroup(4).WearAndTakeOffBothWays(1, "Hair02");
    script.ScrollGroups("BtnItemGroupsRight", 3);
    const std::vector<std::pair<int, std::string>> rightGroups = {{5, "Hat02"}, {6, "Face02"}, {7, "Jewel02"}, {8, "Hand02"}};
    for (const auto& [group, item] : rightGroups) {
        script.SelectGroup(group).WearAndTakeOffBothWays(1, item);
    }
    // A background replaces another and never leaves the doll without one.
    script.ScrollGroups("BtnItemGroupsRight", 3).SelectGroup(9).Active(DOLL + "/Bg01");
    script.Tap(ITEM_BUTTON + "1").Active(DOLL + "/Bg02").Missing(DOLL + "/Bg01");
    script.Tap(ITEM_BUTTON + "1").Active(DOLL + "/Bg02");
    script.Tap(DOLL + "/Bg02").Inactive("Canvas/PopupUnequipQ");

    // The third dress starts locked; with no ad ready the wait unlocks it after ten seconds.
    script.ScrollGroups("BtnItemGroupsLeft", 6).SelectGroup(0);
    std::string lock = ITEM_BUTTON + "2/Lock2";
    script.Active(lock).Tap(lock).Active("Canvas/DialogPurchase").Tap("Canvas/DialogPurchase/Window/BtnYes");
    script.Wait(5.0).Active("Canvas/DialogPurchase").Wait(5.5).Inactive("Canvas/DialogPurchase");
    // The unlocked dress goes on at once.
    script.Active(DOLL + "/Dress03").Wait(2.2).Inactive(lock).Active(DOLL + "/Dress03");

    script.Tap("Canvas/BtnScreenshot").Wait(1.0).Active("Canvas/PopupScreenshot");
    script.ShowsText("Canvas/PopupScreenshot/Window/Message", savedText + "'" + PRODUCT + "'");
    return script;
}

// After a restart the unlocked dress stays open and the others stay locked.
Script SecondVisit() {
    Script script;
    script.OpenWithDoll().SelectGroup(0);
    return script.Inactive(ITEM_BUTTON + "2/Lock2").Active(ITEM_BUTTON + "5/Lock5");
}

// The shipped game in a folder of its own, with no house ad to promote, so that no ad source is
// ever ready and an unlock goes through the wait.
class DressUpEndToEnd : public ::testing::Test {
protected:
    DressUpEndToEnd() : _resources(dressup_test::ResourcesWithoutHouseAds(folder.Path())) {}

    std::filesystem::path Resources() const { return _resources; }
    std::filesystem::path Gallery() const { return folder.Path() / "gallery"; }
    std::filesystem::path LogOf(const std::string& run) const { return folder.Path() / (run + ".log"); }

    // Plays `script` in the real program, with `environment` (`env` arguments) and `mode` before
    // the other options; answers its exit code (-1 for a signal or a run past the bound, which
    // ends the game by its id).
    int Play(const Script& script, const std::string& run, const std::vector<std::string>& environment = {},
             const std::string& mode = "--headless") {
        std::filesystem::path file = folder.Path() / (run + ".json");
        std::ofstream(file) << script.Text();
        std::vector<std::string> command = {"env"};
        command.insert(command.end(), environment.begin(), environment.end());
        // clang-format off
        command.insert(command.end(), {DRESSUP_BINARY, mode, "--offline", "--dt", "0.05", "--frames", "4000", "--lang", "ru",
                                       "--resources", Resources().string(), "--data-dir", (folder.Path() / "data").string(),
                                       "--gallery-dir", Gallery().string(), "--log-file", LogOf(run).string(),
                                       "--script", file.string()});
        // clang-format on
        dressup_test::ChildProcess game(command, true);
        return game.ExitCode(RUN_BOUND);
    }

    std::string RussianSavedText() const {
        Json terms = Json::parse(ReadAll(Resources() / "Localization" / "Game.json"));
        return terms["terms"]["ScreenSuccessed"]["ru"].get<std::string>();
    }

    std::vector<std::filesystem::path> SavedPictures() const {
        std::vector<std::filesystem::path> pictures;
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Gallery(), error)) {
            if (entry.path().extension() == ".png") {
                pictures.push_back(entry.path());
            }
        }
        return pictures;
    }

    void ExpectPassed(const std::string& run, std::size_t steps) {
        std::string log = ReadAll(LogOf(run));
        EXPECT_NE(log.find("passed: " + std::to_string(steps) + " steps"), std::string::npos)
            << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
        EXPECT_THAT(dressup_test::ErrorLines(log), testing::IsEmpty()) << log.substr(0, 4000);
    }

    TempDir folder;
    std::filesystem::path _resources;
};

TEST_F(DressUpEndToEnd, AChildDressesEveryGroupUnlocksADressKeepsItAfterARestartAndSavesAPicture) {
    Script first = FirstVisit(RussianSavedText());
    ASSERT_EQ(Play(first, "first"), 0) << ReadAll(LogOf("first")).substr(0, 4000);
    ExpectPassed("first", first.Size());

    std::vector<std::filesystem::path> pictures = SavedPictures();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].parent_path().filename(), PRODUCT);
    std::string bytes = ReadAll(pictures[0]);
    std::optional<RgbaImage> picture =
        PngCodec::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), pictures[0].string());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 540);
    EXPECT_EQ(picture->height, 960);

    Script second = SecondVisit();
    ASSERT_EQ(Play(second, "second"), 0) << ReadAll(LogOf("second")).substr(0, 4000);
    ExpectPassed("second", second.Size());
}

using dressup_test::OnPath;

// The same visit in a real window on an X server.
TEST_F(DressUpEndToEnd, TheSameVisitPlaysInAWindowUnderXvfb) {
    if (!OnPath("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    dressup_test::XServer server;
    ASSERT_TRUE(server.IsReady());
    Script first = FirstVisit(RussianSavedText());
    // libdbus and the X libraries SDL loads keep allocations past exit; our own code is
    // leak-checked by the unit tests.
    std::vector<std::string> environment = {"-u", "SDL_VIDEODRIVER", "DISPLAY=" + server.Display(), "ASAN_OPTIONS=detect_leaks=0",
                                            "SDL_AUDIODRIVER=dummy"};
    ASSERT_EQ(Play(first, "window", environment, "--software-renderer"), 0) << ReadAll(LogOf("window")).substr(0, 4000);
    ExpectPassed("window", first.Size());
    std::string log = ReadAll(LogOf("window"));
    EXPECT_EQ(log.find("No display could be opened"), std::string::npos) << "the window run fell back to headless";
    EXPECT_EQ(SavedPictures().size(), 1u);
}

// A log line without the wall-clock time it starts with ("2026-12-24 18:30:05.123 ").
std::string WithoutTimes(const std::string& log) {
    constexpr std::size_t STAMP = 24;
    std::string kept;
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        end = end == std::string::npos ? log.size() : end + 1;
        kept += log.substr(std::min(start + STAMP, end), end - std::min(start + STAMP, end));
        start = end;
    }
    return kept;
}

// Two runs of one script on the manual clock, each from a fresh data folder: their logs without
// the wall-clock times, and the screenshots taken after each press of the surprise button.
struct RepeatedRun {
    std::string log;
    std::vector<std::string> pictures;
};

constexpr int SURPRISES = 3;

// The manual clock makes a visit repeat exactly, the surprise outfits included: every random
// draw of the game comes from the one generator, seeded under that clock.
class RepeatableRun : public DressUpEndToEnd {
protected:
    std::vector<RepeatedRun> RunTwice() {
        std::filesystem::path shots = folder.Path() / "shots";
        Script script;
        script.OpenWithDoll();
        for (int i = 0; i < SURPRISES; ++i) {
            script.Tap("Canvas/BtnSurprise").Wait(1.0).Screenshot(shots / ("surprise" + std::to_string(i) + ".png"));
        }
        std::vector<RepeatedRun> runs;
        for (int run = 0; run < 2; ++run) {
            std::filesystem::remove_all(folder.Path() / "data");
            std::filesystem::remove_all(shots);
            std::filesystem::remove(LogOf("repeat"));
            std::filesystem::create_directories(shots);
            EXPECT_EQ(Play(script, "repeat"), 0) << ReadAll(LogOf("repeat")).substr(0, 4000);
            ExpectPassed("repeat", script.Size());
            RepeatedRun& result = runs.emplace_back();
            result.log = WithoutTimes(ReadAll(LogOf("repeat")));
            for (int i = 0; i < SURPRISES; ++i) {
                result.pictures.push_back(ReadAll(shots / ("surprise" + std::to_string(i) + ".png")));
                EXPECT_FALSE(result.pictures.back().empty()) << "surprise " << i;
            }
        }
        return runs;
    }
};

TEST_F(RepeatableRun, TwoManualClockRunsOfTheSameScriptWriteTheSameLog) {
    std::vector<RepeatedRun> runs = RunTwice();
    EXPECT_EQ(runs[0].log, runs[1].log);
}

// The logs do not say which items a surprise picked, nor when the doll blinked: the pictures do.
TEST_F(RepeatableRun, TwoManualClockRunsOfTheSameScriptTakeTheSamePictures) {
    std::vector<RepeatedRun> runs = RunTwice();
    for (int i = 0; i < SURPRISES; ++i) {
        EXPECT_TRUE(runs[0].pictures[i] == runs[1].pictures[i]) << "the pictures after surprise " << i << " differ";
    }
    // Three draws that all came out alike would mean the button did nothing.
    EXPECT_FALSE(runs[0].pictures[0] == runs[0].pictures[1] && runs[0].pictures[1] == runs[0].pictures[2]);
}

}  // namespace
}  // namespace dress_up_end_to_end_test

#include <sys/wait.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "generated/BuildInfo.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileWatch.h"
#include "tests/support/ResourcesWithoutHouseAds.h"
#include "tests/support/TempDir.h"
#include "tests/support/XServerSupport.h"

namespace desktop_window_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Output of a shell command and its exit status.
std::pair<int, std::string> Capture(const std::string& command) {
    std::string output;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, output};
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        output += buffer.data();
    }
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The real program in a window on an X server of the test's own; the test acts on the window
// from outside, as a player's desktop would.
class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!dressup_test::OnPath("Xvfb") || !dressup_test::OnPath("xdotool") || !dressup_test::OnPath("xprop")) {
            GTEST_SKIP() << "Xvfb, xdotool or xprop is not installed";
        }
        ASSERT_TRUE(_server.IsReady());
        setenv("DISPLAY", _server.Display().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_VIDEODRIVER");
        // The X libraries SDL loads keep allocations past exit; our own code is leak-checked by
        // the unit tests.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }

    // Starts the game and waits until its window is mapped; extra arguments go to the game.
    void Launch(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments = {DRESSUP_BINARY,
                                              "--software-renderer",
                                              "--offline",
                                              "--seconds",
                                              "240",
                                              "--data-dir",
                                              (folder.Path() / "data").string(),
                                              "--log-file",
                                              LogPath().string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        _game = std::make_unique<dressup_test::ChildProcess>(arguments);
        ASSERT_TRUE(_game->Started());
        auto [status, window] = Capture("timeout 60 xdotool search --sync --onlyvisible --name '" +
                                        std::string(BuildInfo::PRODUCT_NAME) + "' 2>/dev/null");
        ASSERT_EQ(status, 0) << ReadAll(LogPath());
        _window = window.substr(0, window.find('\n'));
    }

    // Waits for the game's log to hold `line` `times` times.
    bool WaitForLog(const std::string& line, int times = 1, std::chrono::seconds limit = 120s) {
        return dressup_test::WaitForChangeIn(
            folder.Path(), [&] { return Count(line) >= times; }, limit);
    }

    std::string Property(const std::string& name) const { return Capture("xprop -id " + _window + " " + name).second; }

    // Keys as the player types them: the pointer over the window gives it the focus.
    void Key(const std::string& keys) const {
        std::system(("xdotool mousemove --window " + _window + " 20 20 key " + keys).c_str());
    }

    std::string Geometry() const {
        std::string info = Capture("xwininfo -id " + _window).second;
        auto field = [&info](const std::string& name) {
            std::size_t at = info.find(name);
            return at == std::string::npos ? std::string()
                                           : info.substr(at + name.size(), info.find('\n', at) - at - name.size());
        };
        return field("Width: ") + "x" + field("Height: ");
    }

    // Waits for the game to end by itself (or kills it after `limit`); its exit status, or -1.
    int WaitForExit(std::chrono::seconds limit = 120s) { return _game->ExitCode(limit); }

    int Count(const std::string& what) const {
        std::string text = ReadAll(LogPath());
        int count = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
            ++count;
        }
        return count;
    }

    // The game time a log line reports at its end ("... at game time 6.400000").
    double GameTimeOf(const std::string& line) const {
        std::string text = ReadAll(LogPath());
        std::size_t at = text.find(line);
        return at == std::string::npos ? -1.0 : std::stod(text.substr(at + line.size()));
    }

    fs::path LogPath() const { return folder.Path() / "game.log"; }

    dressup_test::TempDir folder;
    dressup_test::XServer _server;
    // Declared last, so it goes first: a failed test never leaves its game running.
    std::unique_ptr<dressup_test::ChildProcess> _game;
    std::string _window;
};

TEST_F(DesktopWindow, TheWindowIsTitledWithTheProductNameAndShowsTheIcon) {
    Launch();
    EXPECT_EQ(Property("_NET_WM_NAME"), "_NET_WM_NAME(UTF8_STRING) = \"Orbel Dress Up\"\n");
    std::string icon = Property("_NET_WM_ICON");
    EXPECT_NE(icon.find("Icon (128 x 128)"), std::string::npos) << icon.substr(0, 300);
}

// F11 and Alt+Enter switch between the window and the full screen; the screen the layout reads
// follows each change.
TEST_F(DesktopWindow, F11AndAltEnterToggleFullscreenAndTheScreenFollows) {
    Launch();
    Key("F11");
    ASSERT_TRUE(WaitForLog("Window - fullscreen")) << ReadAll(LogPath());
    EXPECT_TRUE(WaitForLog("Window - 800x1100 pixels")) << ReadAll(LogPath());
    Key("F11");
    ASSERT_TRUE(WaitForLog("Window - windowed"));
    EXPECT_TRUE(WaitForLog("Window - 540x960 pixels")) << ReadAll(LogPath());
    auto until = std::chrono::steady_clock::now() + 10s;
    while (Geometry() != "540x960" && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(Geometry(), "540x960") << "the window has its old size back";
    Key("alt+Return");
    EXPECT_TRUE(WaitForLog("Window - fullscreen\n", 2)) << ReadAll(LogPath());
}

// Hidden (minimised, or unmapped where no window manager minimises), the game pauses: game time
// stands still and the sound holds until the window shows again.
TEST_F(DesktopWindow, MinimisingPausesGameTimeAndSoundUntilTheWindowShowsAgain) {
    Launch();
    ASSERT_TRUE(WaitForLog("Loaded scene 'GameDressUp'"));
    std::system(("xdotool windowminimize " + _window + "; xdotool windowunmap " + _window).c_str());
    ASSERT_TRUE(WaitForLog("Application paused at game time ")) << ReadAll(LogPath());
    EXPECT_TRUE(WaitForLog("Audio - paused"));
    double paused = GameTimeOf("Application paused at game time ");
    std::this_thread::sleep_for(1500ms);  // time the game must not count
    std::system(("xdotool windowmap " + _window).c_str());
    ASSERT_TRUE(WaitForLog("Application resumed at game time ")) << ReadAll(LogPath());
    EXPECT_TRUE(WaitForLog("Audio - playing"));
    EXPECT_NEAR(GameTimeOf("Application resumed at game time "), paused, 1e-6);
}

// The back key closes the topmost popup: the unequip question here, answered "no".
TEST_F(DesktopWindow, EscapeClosesTheOpenPopup) {
    fs::path resources = dressup_test::ResourcesWithoutHouseAds(folder.Path());
    fs::path opened = folder.Path() / "popup-open.png";
    const std::string items = "Canvas/BottomPanel/ScrollRectItems/PanelItems/BtnItem";
    std::string script = R"([
      {"step": "wait", "seconds": 5.5},
      {"step": "tap", "at": "Canvas/PanelDollSelection/CardMia"},
      {"step": "wait", "seconds": 0.5},
      {"step": "tap", "at": ")" +
                         items + R"(0"},
      {"step": "wait", "seconds": 1.2},
      {"step": "tap", "at": "Doll_Mia/Dress01"},
      {"step": "wait", "seconds": 0.3},
      {"step": "assertActive", "path": "Canvas/PopupUnequipQ"},
      {"step": "screenshot", "file": ")" +
                         opened.string() + R"("},
      {"step": "wait", "seconds": 6},
      {"step": "assertInactive", "path": "Canvas/PopupUnequipQ"},
      {"step": "assertActive", "path": "Doll_Mia/Dress01"}
    ])";
    std::ofstream(folder.Path() / "script.json") << script;
    Launch({"--resources", resources.string(), "--script", (folder.Path() / "script.json").string()});
    // A loaded machine runs a real-time game slowly; the limit only stops a hung run.
    ASSERT_TRUE(dressup_test::WaitForChangeIn(
        folder.Path(), [&] { return fs::exists(opened); }, 180s))
        << ReadAll(LogPath());
    Key("Escape");
    EXPECT_EQ(WaitForExit(), 0) << ReadAll(LogPath());
    EXPECT_NE(ReadAll(LogPath()).find("passed: 12 steps"), std::string::npos) << ReadAll(LogPath());
}

// SIGTERM ends a windowed run at its next frame, as closing the window does: a clean exit that
// writes the preferences.
TEST_F(DesktopWindow, SigtermEndsTheRunPromptlyAndWritesThePreferences) {
    Launch();
    fs::path preferences = folder.Path() / "data" / "prefs.json";
    dressup_test::WaitForChangeIn(preferences.parent_path(),
                                  [&] { return ReadAll(preferences).find("FirstLaunch") != std::string::npos; });
    auto sent = std::chrono::steady_clock::now();
    _game->Signal(SIGTERM);
    EXPECT_EQ(WaitForExit(), 0) << ReadAll(LogPath());
    std::cout << "SIGTERM to exit: "
              << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent).count()
              << " ms\n";
    EXPECT_EQ(Count("Quit: signal 15 received"), 1) << ReadAll(LogPath());
    std::string saved = ReadAll(preferences);
    EXPECT_NE(saved.find("\"FirstLaunch\""), std::string::npos) << saved;
    EXPECT_EQ(saved.back(), '\n') << "a whole file: " << saved;
}

// Headless runs (no window, so no SDL event loop) end on SIGTERM the same clean way.
TEST(TerminationSignal, SigtermEndsAHeadlessRunCleanly) {
    dressup_test::TempDir folder;
    fs::path log = folder.Path() / "run.log";
    dressup_test::ChildProcess game({DRESSUP_BINARY, "--headless", "--offline", "--seconds", "240", "--data-dir",
                                     (folder.Path() / "data").string(), "--log-file", log.string()});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(dressup_test::WaitForText(log, "Loaded scene 'Loading'")) << ReadAll(log);
    game.Signal(SIGTERM);
    EXPECT_EQ(game.ExitCode(120s), 0);
    EXPECT_NE(ReadAll(log).find("Quit: signal 15 received"), std::string::npos) << ReadAll(log);
}

}  // namespace
}  // namespace desktop_window_test

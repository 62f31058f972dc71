#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include <sys/wait.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/FileWatch.h"
#include "tests/support/ResourcesWithoutHouseAds.h"
#include "tests/support/TempDir.h"
#include "tests/support/XServerSupport.h"

namespace window_end_to_end_test {

using dressup_test::OnPath;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Xvfb runs a real X server; the game opens its window there, draws, saves its own screenshot,
// and a click and a drag sent with xdotool reach Input at the right pixels.
TEST(WindowEndToEndTest, WindowDrawsAndReceivesAClickAndADragUnderXvfb) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    dressup_test::XServer server;
    ASSERT_TRUE(server.IsReady());
    std::string name = server.Display();
    setenv("DISPLAY", name.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_VIDEODRIVER");
    // libdbus and the X libraries SDL loads keep allocations past exit; our own code is leak-checked
    // by the unit tests.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    dressup_test::TempDir folder;
    std::filesystem::path log = folder.Path() / "game.log";
    std::filesystem::path shot = folder.Path() / "shot.png";
    dressup_test::ChildProcess game({DRESSUP_BINARY, "--software-renderer", "--log-input", "--seconds", "8", "--offline",
                                     "--data-dir", (folder.Path() / "data").string(), "--log-file", log.string(), "--screenshot",
                                     shot.string(), "--screenshot-frame", "20"});
    ASSERT_TRUE(game.Started());
    std::string search = "xdotool search --sync --onlyvisible --name 'Dress Up' > " + (folder.Path() / "window").string();
    ASSERT_EQ(std::system(("timeout 60 " + search).c_str()), 0);
    std::string window = ReadAll(folder.Path() / "window");
    window = window.substr(0, window.find('\n'));
    // The window is shown and the game's loop reads its events once the first scene is in.
    ASSERT_TRUE(dressup_test::WaitForText(log, "Loaded scene 'Loading'")) << ReadAll(log);
    std::string on = " --window " + window + " ";
    std::string click = "xdotool mousemove" + on + "100 200 click 1";
    EXPECT_EQ(std::system(click.c_str()), 0);
    // Each step of the drag waits until the game has read the one before: the game reads the pointer
    // once a frame, and a slow frame would otherwise see the last move and the release together.
    EXPECT_TRUE(dressup_test::WaitForText(log, "Input - pointer up at (100, 759)")) << ReadAll(log);
    const std::pair<std::string, std::string> drag[] = {
        {"300 500 mousedown 1", "Input - pointer down at (300, 459)"},
        {"320 540", "Input - pointer drag to (320, 419)"},
        {"340 580", "Input - pointer drag to (340, 379)"},
    };
    for (const auto& [to, read] : drag) {
        EXPECT_EQ(std::system(("xdotool mousemove" + on + to).c_str()), 0);
        EXPECT_TRUE(dressup_test::WaitForText(log, read)) << read << "\n" << ReadAll(log);
    }
    EXPECT_EQ(std::system("xdotool mouseup 1"), 0);

    std::optional<int> status = game.WaitForExit(std::chrono::seconds(120));
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);

    std::string text = ReadAll(log);
    // A 540x960 window: y counts from the bottom row, 959 - y.
    EXPECT_NE(text.find("Input - pointer down at (100, 759)"), std::string::npos) << text;
    EXPECT_NE(text.find("Input - pointer up at (100, 759)"), std::string::npos) << text;
    EXPECT_NE(text.find("Input - pointer down at (300, 459)"), std::string::npos) << text;
    EXPECT_NE(text.find("Input - pointer drag to (340, 379)"), std::string::npos) << text;
    EXPECT_NE(text.find("Input - pointer up at (340, 379)"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(shot)) << text;
    EXPECT_GT(std::filesystem::exists(shot) ? std::filesystem::file_size(shot) : 0, 1000u);
}

// SDL's software renderer gives the same picture in a real X window as on the offscreen and dummy
// drivers, so reference pictures made headless hold for the window too.
TEST(WindowEndToEndTest, SoftwareRendererDrawsTheSamePixelsOnX11OffscreenAndDummyDrivers) {
    if (!OnPath("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    dressup_test::XServer server;
    ASSERT_TRUE(server.IsReady());
    std::string name = server.Display();
    dressup_test::TempDir folder;
    // The house banner promotes a randomly drawn app, which would differ from run to run.
    std::filesystem::path resources = dressup_test::ResourcesWithoutHouseAds(folder.Path());
    // Each run is ended by its id if it outlives its bound or an assertion leaves the test early.
    auto run = [&folder, &resources](const std::string& environment, const std::string& mode, const std::string& shot) {
        std::string file = (folder.Path() / shot).string();
        std::string data = file + ".data";
        std::string log = file + ".log";
        // Kept packed: it reads as one command line.
        // clang-format off
        dressup_test::ChildProcess game({"env", "-u", "SDL_VIDEODRIVER", "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy",
                                         environment, DRESSUP_BINARY, mode, "--dt", "0.0166", "--frames", "60",
                                         "--screenshot-frame", "50", "--offline", "--resources", resources.string(),
                                         "--data-dir", data, "--log-file", log, "--screenshot", file});
        // clang-format on
        return game.ExitCode(std::chrono::seconds(120));
    };
    EXPECT_EQ(run("DISPLAY=" + name, "--software-renderer", "x11.png"), 0);
    EXPECT_EQ(run("SDL_VIDEODRIVER=offscreen", "--headless", "offscreen.png"), 0);
    EXPECT_EQ(run("SDL_VIDEODRIVER=dummy", "--headless", "dummy.png"), 0);

    EXPECT_EQ(ReadAll(folder.Path() / "x11.png.log").find("No display could be opened"), std::string::npos)
        << "the window run fell back to headless";
    std::string x11 = ReadAll(folder.Path() / "x11.png");
    ASSERT_GT(x11.size(), 1000u);
    EXPECT_TRUE(x11 == ReadAll(folder.Path() / "offscreen.png")) << "x11 and offscreen pictures differ";
    EXPECT_TRUE(x11 == ReadAll(folder.Path() / "dummy.png")) << "x11 and dummy pictures differ";
}

}  // namespace window_end_to_end_test

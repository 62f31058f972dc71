#include <sys/wait.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "generated/BuildInfo.h"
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

    void TearDown() override {
        if (_game > 0) {
            kill(_game, SIGKILL);
            waitpid(_game, nullptr, 0);
        }
    }

    // Starts the game and waits until its window is mapped; extra arguments go to the game.
    void Launch(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments = {DRESSUP_BINARY, "--software-renderer", "--offline", "--seconds", "60",
                                              "--data-dir", (folder.Path() / "data").string(), "--log-file", LogPath().string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        _game = dressup_test::Spawn(arguments);
        ASSERT_GT(_game, 0);
        auto [status, window] = Capture("timeout 20 xdotool search --sync --onlyvisible --name '" +
                                        std::string(BuildInfo::PRODUCT_NAME) + "' 2>/dev/null");
        ASSERT_EQ(status, 0) << ReadAll(LogPath());
        _window = window.substr(0, window.find('\n'));
    }

    // Waits for the game's log to hold `line`, as long as the game runs.
    bool WaitForLog(const std::string& line, std::chrono::seconds limit = 20s) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (ReadAll(LogPath()).find(line) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    std::string Property(const std::string& name) const { return Capture("xprop -id " + _window + " " + name).second; }

    fs::path LogPath() const { return folder.Path() / "game.log"; }

    dressup_test::TempDir folder;
    dressup_test::XServer _server;
    pid_t _game = -1;
    std::string _window;
};

TEST_F(DesktopWindow, TheWindowIsTitledWithTheProductNameAndShowsTheIcon) {
    Launch();
    EXPECT_EQ(Property("_NET_WM_NAME"), "_NET_WM_NAME(UTF8_STRING) = \"Orbel Dress Up\"\n");
    std::string icon = Property("_NET_WM_ICON");
    EXPECT_NE(icon.find("Icon (128 x 128)"), std::string::npos) << icon.substr(0, 300);
}

}  // namespace
}  // namespace desktop_window_test

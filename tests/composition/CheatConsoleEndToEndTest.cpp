#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "debug/CheatService.h"
#include "platform/engine/core/BuildFlavour.h"
#include "tests/support/TempDir.h"

namespace cheat_console_e2e {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The console is gated only in release builds: this build's program when it is one, else the
// one DRESSUP_RELEASE_BINARY names (scripts/test runs the whole suite on its release build).
std::string ReleaseBinary() {
    if (const char* named = std::getenv("DRESSUP_RELEASE_BINARY"); named != nullptr && *named != '\0') {
        return named;
    }
    return DEVELOPER_BUILD ? std::string() : std::string(DRESSUP_BINARY);
}

const std::filesystem::path SCRIPTS = std::filesystem::path(DRESSUP_SOURCE_DIR) / "tests/composition/scripts";

// A tester's visit without a keyboard, played by the shipped script in the region where consent
// is asked: the swipe code opens the console on a device that is not trusted, each panel is
// reached from the tool bar, every source shows an interstitial and a reward from the ads panel,
// the consent panel brings the form back, and the swipe code closes the console again.
TEST(CheatConsoleEndToEnd, AReleaseBuildOpensByTheSwipeCodeAndATesterReachesEveryPanel) {
    std::string binary = ReleaseBinary();
    if (binary.empty()) {
        GTEST_SKIP() << "a developer build always shows the console; set DRESSUP_RELEASE_BINARY to a release build's "
                        "dressup, or run this test in a release build (scripts/test does)";
    }
    ASSERT_TRUE(std::filesystem::exists(binary)) << binary;
    dressup_test::TempDir folder;
    std::filesystem::path log = folder.Path() / "run.log";
    std::string command = "cd '" + folder.Path().string() + "' && '" + binary +
                          "' --headless --dt 0.0166 --frames 30000 --lang de_DE --resources '" + DRESSUP_SOURCE_DIR +
                          "/resources' --data-dir data --log-file run.log --sandbox '" +
                          (SCRIPTS / "ReleaseConsoleSandbox.json").string() + "' --script '" +
                          (SCRIPTS / "ReleaseConsole.json").string() + "' >/dev/null 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    ASSERT_EQ(WEXITSTATUS(status), 0) << ReadAll(log);

    std::string text = ReadAll(log);
    EXPECT_NE(text.find("ReleaseConsole.json' passed: "), std::string::npos) << text;
    auto count = [&text](const std::string& line) {
        std::size_t found = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
            ++found;
        }
        return found;
    };
    // One direct show of each kind per network, each watched to its end, and both house windows.
    for (const std::string source : {"Admob", "UnityAds", "Kidoz"}) {
        EXPECT_EQ(count(source + " - Interstitial - OnOpened"), 1u) << source;
        EXPECT_EQ(count(source + " - Reward - OnOpened"), 1u) << source;
    }
    EXPECT_EQ(count("Admob - Reward - HandleOnClose: gain=True"), 1u);
    EXPECT_EQ(count("UnityAds - Reward - OnClosed: gain=True"), 1u);
    EXPECT_EQ(count("Kidoz - Reward - HandleOnClose: gain=True"), 1u);
    EXPECT_EQ(count("CrossPomo - appname lang: "), 2u);
    EXPECT_EQ(count("EditorAdsWindow - Reward - closed, success: True"), 1u);
    // The form at the start, and again after the panel's reset, load and show.
    EXPECT_EQ(count("AdmobConsentManager - UpdateConsentInfo"), 2u);
    EXPECT_EQ(count("AdmobConsentManager - OnShowConsentFrom"), 2u);
    for (const char* picture : {"console_general.png", "console_ads.png", "console_inspector.png", "console_consent.png"}) {
        EXPECT_GT(std::filesystem::file_size(folder.Path() / picture), 0u) << picture;
    }
    // Closed by the code at the end: the flag is stored off.
    nlohmann::json preferences = nlohmann::json::parse(ReadAll(folder.Path() / "data" / "prefs.json"), nullptr, false);
    EXPECT_EQ(preferences["values"][CheatService::CHEAT_SERVICE_PREFS_KEY]["int"], 0) << preferences.dump();
}

}  // namespace
}  // namespace cheat_console_e2e

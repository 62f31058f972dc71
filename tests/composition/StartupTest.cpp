/*
 * Checks that the game comes up through its loading scene into the dress-up scene, and that a bad
 * configuration stops it with a single error. Some tests build a GameApp in process and step its
 * world by hand, so play time is counted in frames and not read from a clock. The last test runs
 * the built program through the shell and judges it by exit code and log file. Configuration cases
 * work on a copy of the resources in a temporary folder. LogCapture is created before the game so
 * that messages from start-up are caught too.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/Loading.h"
#include "composition/GameApp.h"
#include "platform/engine/core/World.h"
#include "platform/engine/ui/Image.h"
#include "tests/composition/HeadlessOptions.h"
#include "tests/support/GameLog.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

const std::filesystem::path SHIPPED_RESOURCES = std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources";

// Looks the bar up afresh on each call and gives null both when there is no Loading object and
// when its fill is unset.
Image* LoadingBar(World& world) {
    auto* loading = world.FindObjectOfType<Loading>();
    return loading != nullptr ? loading->fill.Get() : nullptr;
}

TEST(Startup, LoadingBarFillsOverFiveSecondsOfPlayThenTheDressUpSceneLoads) {
    TempDir data;
    LogCapture log;
    GameApp app(HeadlessOptions(data.Path()));
    ASSERT_TRUE(app.Start()) << (log.Errors().empty() ? "" : log.Errors().front());
    World& world = app.GetWorld();
    ASSERT_EQ(world.Scenes().ActiveSceneName(), "Loading");

    for (int frame = 0; frame < 60; ++frame) {
        world.Step(1.0 / 60.0);
    }
    ASSERT_NE(LoadingBar(world), nullptr);
    // 60 steps of 1/60 s make one second of play, and one of the five seconds is 1/5 = 0.2 of the
    // bar.
    EXPECT_NEAR(LoadingBar(world)->FillAmount(), 0.2f, 1e-4f);
    EXPECT_EQ(log.Count("loader"), 60u);

    // The frame limit ends the loop after about 16.7 s of play if the scene never changes, so a
    // stuck loader fails the next check instead of hanging the test.
    while (world.Scenes().ActiveSceneName() == "Loading" && world.GetTime().FrameCount() < 1000) {
        world.Step(1.0 / 60.0);
    }
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "GameDressUp");
    // The scene can change only on a frame boundary, so the time may be off by one frame, plus a
    // little for float rounding.
    EXPECT_NEAR(world.GetTime().GetTime(), 5.0f, 1.0f / 60.0f + 1e-3f);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST(Startup, TimeScaleZeroHoldsTheLoadingBar) {
    TempDir data;
    LogCapture log;
    GameApp app(HeadlessOptions(data.Path()));
    ASSERT_TRUE(app.Start());
    app.GetWorld().GetTime().SetTimeScale(0.0f);
    // 600 steps are ten seconds of unscaled time, twice what the bar needs at normal speed.
    for (int frame = 0; frame < 600; ++frame) {
        app.GetWorld().Step(1.0 / 60.0);
    }
    EXPECT_EQ(app.GetWorld().Scenes().ActiveSceneName(), "Loading");
    EXPECT_FLOAT_EQ(LoadingBar(app.GetWorld())->FillAmount(), 0.0f);
}

// The folder must not hold a resources copy yet: a recursive copy without an overwrite option
// fails on files that already exist. With writeConfig false the shipped configuration is removed
// and nothing takes its place, which gives the missing-file case.
void CopyResourcesWithConfig(const TempDir& folder, const std::string& configText, bool writeConfig = true) {
    std::filesystem::copy(SHIPPED_RESOURCES, folder.Path() / "resources", std::filesystem::copy_options::recursive);
    auto config = folder.Path() / "resources" / "AppConfig" / "com.tavira.orbel.json";
    std::filesystem::remove(config);
    if (writeConfig) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a game reads it. The whole string is written, NUL bytes included.
        std::ofstream(config) << configText;
    }
}

TEST(Startup, BadConfigurationStopsStartUpWithOneErrorNamingResourceAndKey) {
    struct Case {
        const char* name;
        std::string config;
        bool writeConfig;
        std::vector<const char*> mentions;
    };
    // The NUL in the last case is appended as a char, because a plain literal turned into a string
    // would end at it and lose the garbage behind it.
    const std::vector<Case> cases = {
        {"missing", "", false, {"AppConfig/com.tavira.orbel", "missing"}},
        {"not json", "{ nope", true, {"AppConfig/com.tavira.orbel"}},
        {"wrong type",
         R"({"MobileStoreConfigs": {"STORE_GOOGLEPLAY": {"Admob_waitLoadAfterErrorSeconds": "soon"}}})",
         true,
         {"AppConfig/com.tavira.orbel", "Admob_waitLoadAfterErrorSeconds"}},
        {"no block for the store",
         R"({"AppId": "com.tavira.orbel", "MobileStoreConfigs": {}})",
         true,
         {"AppConfig/com.tavira.orbel", "STORE_GOOGLEPLAY"}},
        {"garbage after a nul", std::string("{}\n") + '\0' + "garbage", true, {"AppConfig/com.tavira.orbel", "NUL byte"}},
    };
    for (const Case& test : cases) {
        TempDir folder;
        CopyResourcesWithConfig(folder, test.config, test.writeConfig);
        LogCapture log;
        GameApp app(HeadlessOptions(folder.Path(), folder.Path() / "resources"));
        EXPECT_FALSE(app.Start()) << test.name;
        auto errors = log.Errors();
        // Exactly one error is allowed, so a failure that is reported again further up also fails
        // the case.
        ASSERT_EQ(errors.size(), 1u) << test.name;
        for (const char* fragment : test.mentions) {
            EXPECT_NE(errors.front().find(fragment), std::string::npos) << test.name << ": " << errors.front();
        }
    }
}

int RunGame(const std::string& arguments) {
    std::string command = std::string(DRESSUP_BINARY) + " " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // Real exit codes are 0 to 255, so -1 stands apart as a command that did not end normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Startup, ProgramReachesTheDressUpSceneHeadlessAndFailsNonZeroOnABrokenConfiguration) {
    TempDir good;
    // 400 frames of 0.0166 s are 6.64 s of play, enough to get past the five-second loading bar.
    std::string common = " --headless --offline --dt 0.0166 --frames 400 --data-dir " + (good.Path() / "data").string();
    EXPECT_EQ(RunGame(common + " --log-file " + (good.Path() / "run.log").string()), 0);
    std::ifstream logFile(good.Path() / "run.log");
    std::string text((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("loader"), std::string::npos);
    EXPECT_NE(text.find("Loaded scene 'GameDressUp'"), std::string::npos);
    EXPECT_THAT(dressup_test::ErrorLines(text), testing::IsEmpty()) << text.substr(0, 2000);

    TempDir broken;
    // An empty array is valid JSON, so this run gets past parsing and fails on the shape of the
    // configuration.
    CopyResourcesWithConfig(broken, "[]");
    EXPECT_EQ(RunGame(common + " --resources " + (broken.Path() / "resources").string()), 1);
    EXPECT_NE(RunGame("--frames nope"), 0);
}

}  // namespace

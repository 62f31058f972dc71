/*
 * Drives a headless GameApp by hand, from Start through repeated Tick calls, and checks when Tick
 * begins to return false: at the frame limit or after a quit request. The world's frame count
 * tells whether a refused call still advanced the game. One test compares this with a second app
 * driven by Run, and the last reads the exit code after an unfinished script.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "composition/GameApp.h"
#include "platform/engine/core/World.h"
#include "tests/composition/HeadlessOptions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// A browser build drives the game one Tick per animation frame; the desktop's Run loops the same
// Tick, so a frame limit, a quit and a script's outcome must end both alike.
TEST(FrameTick, RunsOneFramePerCallUntilTheFrameLimitThenNothingMore) {
    TempDir data;
    LaunchOptions options = HeadlessOptions(data.Path());
    options.frames = 5;
    GameApp app(options);
    ASSERT_TRUE(app.Start());
    World& world = app.GetWorld();
    for (int frame = 1; frame <= 5; ++frame) {
        ASSERT_TRUE(app.Tick()) << "frame " << frame;
        EXPECT_EQ(world.GetTime().FrameCount(), frame);
    }
    // Asked twice, since a call after the end must keep returning false and leave the count at 5.
    EXPECT_FALSE(app.Tick());
    EXPECT_FALSE(app.Tick());
    EXPECT_EQ(world.GetTime().FrameCount(), 5);
    app.EndRun();
    EXPECT_EQ(app.ExitCode(), 0);
}

TEST(FrameTick, AQuitRequestedDuringAFrameEndsTheTicksAtTheNext) {
    TempDir data;
    GameApp app(HeadlessOptions(data.Path()));
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(app.Tick());
    app.GetWorld().RequestQuit();
    EXPECT_FALSE(app.Tick());
    EXPECT_EQ(app.GetWorld().GetTime().FrameCount(), 1);
}

TEST(FrameTick, TickingAndRunningReachTheSameFrameAndTheSameScene) {
    // Both apps are alive together, so each gets its own folder for data and log.
    TempDir tickedData;
    TempDir runData;
    LaunchOptions ticked = HeadlessOptions(tickedData.Path());
    LaunchOptions run = HeadlessOptions(runData.Path());
    // At 1/60 second a frame, 400 frames are about 6.7 seconds of game time.
    ticked.frames = run.frames = 400;
    GameApp tickedApp(ticked);
    GameApp runApp(run);
    ASSERT_TRUE(tickedApp.Start());
    ASSERT_TRUE(runApp.Start());
    while (tickedApp.Tick()) {
    }
    runApp.Run();
    EXPECT_EQ(tickedApp.GetWorld().GetTime().FrameCount(), runApp.GetWorld().GetTime().FrameCount());
    EXPECT_EQ(tickedApp.GetWorld().Scenes().ActiveSceneName(), "GameDressUp");
    EXPECT_EQ(runApp.GetWorld().Scenes().ActiveSceneName(), "GameDressUp");
}

TEST(FrameTick, AScriptThatDidNotFinishWhenTheTicksEndFailsTheRun) {
    TempDir data;
    LogCapture log;
    std::filesystem::path script = data.Path() / "wait.json";
    // The unnamed stream closes at the end of the statement, so the script is written out before
    // the app starts.
    std::ofstream(script) << R"([{"step": "wait", "seconds": 100}])";
    LaunchOptions options = HeadlessOptions(data.Path());
    // Three frames of 1/60 second make 0.05 seconds, far short of the 100 the script waits.
    options.frames = 3;
    options.script = script.string();
    GameApp app(options);
    ASSERT_TRUE(app.Start());
    while (app.Tick()) {
    }
    app.EndRun();
    EXPECT_EQ(app.ExitCode(), 1);
    EXPECT_TRUE(log.Contains("did not finish")) << (log.Errors().empty() ? "no error" : log.Errors().back());
}

}  // namespace

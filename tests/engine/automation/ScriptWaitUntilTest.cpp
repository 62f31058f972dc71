/*
 * Runs parsed scripts against a world stepped by hand and checks when waitUntil steps let the
 * script go on and how they time out. Load parses the text and builds the runner; RunFrames then
 * steps the world and advances the runner until the script ends or the limit is reached. Load has
 * to come first, as there is no runner before it. Tests change objects through the callback, which
 * runs ahead of the step of the same frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/automation/ScriptParser.h"
#include "platform/engine/automation/ScriptRunner.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/LogCapture.h"

namespace script_wait_until_test {
namespace {

// Seconds per step, so a time-out of 1 s lasts about 10 frames.
constexpr double FRAME = 0.1;

// One script on a manual world, advanced a frame at a time.
class ScriptWaitUntil : public ::testing::Test {
protected:
    // Returns void because the fatal gtest assertions can only be used in such functions. A second
    // call replaces the runner and keeps the world.
    void Load(const std::string& text) {
        ScriptParser::Result parsed = ScriptParser::Parse(text, "w.json");
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        _runner = std::make_unique<ScriptRunner>("w.json", std::move(parsed.steps), *_world, _input, _screen, _capture);
    }
    // Frames until the script ends, at most `limit`; answers how many ran.
    int RunFrames(int limit, const std::function<void(int)>& beforeFrame = nullptr) {
        int frame = 0;
        for (; frame < limit && !_runner->IsFinished(); ++frame) {
            if (beforeFrame) {
                beforeFrame(frame);
            }
            // The world moves first, so the runner judges conditions on the state this frame
            // produced.
            _world->Step(FRAME);
            _runner->Advance();
        }
        // A script that ends in the frame with index 13 gives 14, as the counter is raised once
        // more before the loop condition is tested.
        return frame;
    }

    dressup_test::LogCapture _log;
    std::unique_ptr<World> _world = World::CreateManual();
    Input _input;
    Screen _screen;
    ScreenCapture _capture;
    // Declared last, so it is destroyed before the world, input, screen and capture it was built
    // with.
    std::unique_ptr<ScriptRunner> _runner;
};

TEST_F(ScriptWaitUntil, GoesOnInTheFrameTheConditionComesToHold) {
    SceneObject& door = _world->CreateObject("Door");
    door.SetActive(false);
    SceneObject& banner = _world->CreateObject("Banner");
    Text& label = _world->CreateObject("Label").AddComponent<Text>();
    // A close button that is there all along and grows in from nothing, under a parent at scale 2.
    SceneObject& window = _world->CreateObject("Window");
    // The parent doubles what the child shows, so Close reaches full size at a local scale of 0.5,
    // not 1.
    window.GetTransform().SetLocalScale(Vector3(2.0f, 2.0f, 1.0f));
    SceneObject& close = _world->CreateObject("Close", &window);
    close.GetTransform().SetLocalScale(Vector3(0.0f, 0.0f, 1.0f));
    Load(R"([{"step": "waitUntil", "active": "Door", "timeout": 5},
             {"step": "waitUntil", "inactive": "Banner", "timeout": 5},
             {"step": "waitUntil", "path": "Label", "text": "Done", "timeout": 5},
             {"step": "waitUntil", "shown": "Window/Close", "timeout": 5},
             {"step": "assertShown", "path": "Window/Close"}])");
    // The changes are spaced out so that each wait is the current step when its condition comes
    // true.
    int frames = RunFrames(100, [&](int frame) {
        if (frame == 3) {
            door.SetActive(true);
        } else if (frame == 6) {
            banner.SetActive(false);
        } else if (frame == 9) {
            label.SetText("Done");
        } else if (frame >= 10 && frame <= 13) {
            // Frame 10 gives 0.125, drawn at 0.25; frame 13 gives 0.5, drawn at 1.
            float grown = static_cast<float>(frame - 9) * 0.125f;  // 0.25 to 1 on screen at frame 13
            close.GetTransform().SetLocalScale(Vector3(grown, grown, 1.0f));
        }
    });
    EXPECT_TRUE(_runner->Succeeded()) << ::testing::PrintToString(_log.Errors());
    // The last wait ends in frame 13 and the assertShown after it runs in that same frame, so 14
    // frames ran in all. One frame lost at that wait would give 15.
    EXPECT_EQ(frames, 14);
}

// A missing object is not yet there, as an overlay an SDK opens later; the time-out names the
// step, the condition and what was seen last.
TEST_F(ScriptWaitUntil, FailsNamingTheStepWhenTheTimeOutPasses) {
    struct Case {
        const char* step;
        const char* mention;
    };
    const Case cases[] = {
        {R"({"step": "waitUntil", "active": "Ad/Close", "timeout": 1})", "no object at path 'Ad/Close'"},
        {R"({"step": "waitUntil", "inactive": "Banner", "timeout": 1})", "expected 'Banner' to be inactive, it is active"},
        {R"({"step": "waitUntil", "path": "Label", "text": "Reward: true", "timeout": 1})",
         "expected 'Label' to show \"Reward: true\", it shows \"\""},
        {R"({"step": "waitUntil", "shown": "Popup/Close", "timeout": 1})",
         "expected 'Popup/Close' to be shown at full size, it is drawn at scale 0.5"},
        {R"({"step": "waitUntil", "shown": "Door", "timeout": 1})", "expected 'Door' to be shown, it is inactive"},
    };
    _world->CreateObject("Door").SetActive(false);
    SceneObject& popup = _world->CreateObject("Popup");
    // The axes differ on purpose: the height is full, yet the object does not count as shown at
    // full size and the message names 0.5.
    _world->CreateObject("Close", &popup).GetTransform().SetLocalScale(Vector3(0.5f, 1.0f, 1.0f));
    _world->CreateObject("Banner");
    _world->CreateObject("Label").AddComponent<Text>();
    for (const Case& test : cases) {
        // The leading one-frame wait makes the tested step number 1, so the message has to give
        // its real index.
        Load(std::string("[{\"step\": \"wait\", \"frames\": 1}, ") + test.step + "]");
        int frames = RunFrames(100);
        EXPECT_TRUE(_runner->HasFailed()) << test.step;
        // One frame for the wait and ten for the second make 11; the upper bound leaves room for
        // rounding in the summed 0.1 steps.
        EXPECT_GE(frames, 11) << "gave up before its second";
        EXPECT_LE(frames, 13) << "waited past its second";
        EXPECT_TRUE(_log.Contains(std::string("Script 'w.json' step 1 (waitUntil) failed: timed out after 1 s: ") + test.mention))
            << ::testing::PrintToString(_log.Errors());
    }
}

}  // namespace
}  // namespace script_wait_until_test

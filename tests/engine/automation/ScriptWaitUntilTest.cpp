#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/automation/ScriptParser.h"
#include "platform/engine/automation/ScriptRunner.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/LogCapture.h"

namespace script_wait_until_test {
namespace {

constexpr double FRAME = 0.1;

// One script on a manual world, advanced a frame at a time.
class ScriptWaitUntil : public ::testing::Test {
protected:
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
            _world->Step(FRAME);
            _runner->Advance();
        }
        return frame;
    }

    dressup_test::LogCapture _log;
    std::unique_ptr<World> _world = World::CreateManual();
    Input _input;
    Screen _screen;
    ScreenCapture _capture;
    std::unique_ptr<ScriptRunner> _runner;
};

TEST_F(ScriptWaitUntil, GoesOnInTheFrameTheConditionComesToHold) {
    SceneObject& door = _world->CreateObject("Door");
    door.SetActive(false);
    SceneObject& banner = _world->CreateObject("Banner");
    Text& label = _world->CreateObject("Label").AddComponent<Text>();
    Load(R"([{"step": "waitUntil", "active": "Door", "timeout": 5},
             {"step": "waitUntil", "inactive": "Banner", "timeout": 5},
             {"step": "waitUntil", "path": "Label", "text": "Done", "timeout": 5}])");
    int frames = RunFrames(100, [&](int frame) {
        if (frame == 3) {
            door.SetActive(true);
        } else if (frame == 6) {
            banner.SetActive(false);
        } else if (frame == 9) {
            label.SetText("Done");
        }
    });
    EXPECT_TRUE(_runner->Succeeded()) << ::testing::PrintToString(_log.Errors());
    EXPECT_EQ(frames, 10);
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
    };
    _world->CreateObject("Banner");
    _world->CreateObject("Label").AddComponent<Text>();
    for (const Case& test : cases) {
        Load(std::string("[{\"step\": \"wait\", \"frames\": 1}, ") + test.step + "]");
        int frames = RunFrames(100);
        EXPECT_TRUE(_runner->HasFailed()) << test.step;
        EXPECT_GE(frames, 11) << "gave up before its second";
        EXPECT_LE(frames, 13) << "waited past its second";
        EXPECT_TRUE(_log.Contains(std::string("Script 'w.json' step 1 (waitUntil) failed: timed out after 1 s: ") + test.mention))
            << ::testing::PrintToString(_log.Errors());
    }
}

}  // namespace
}  // namespace script_wait_until_test

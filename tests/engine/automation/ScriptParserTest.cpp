/*
 * Feeds JSON text to ScriptParser::Parse and checks both ways it can end. One test parses a valid
 * list that holds many step kinds and reads the typed values back by index. The other runs a table
 * of malformed scripts and expects failure with no steps kept, even when an earlier step was fine.
 * The second argument, the source name, does not have to be a real file here; it comes back in the
 * error text.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/automation/ScriptParser.h"

namespace {

TEST(ScriptParser, ReadsEveryStepKindWithItsValues) {
    // The order of this list matters, as the checks below address steps by position: the two waits
    // are 0 and 1, the drag is 5, the two waitUntil steps are 13 and 14.
    auto result = ScriptParser::Parse(R"([
        {"step": "wait", "seconds": 1.5}, {"step": "wait", "frames": 3},
        {"step": "press", "at": [10, 20.5]}, {"step": "release", "at": "Canvas/Play"},
        {"step": "tap", "at": "Star"}, {"step": "drag", "from": "A/B", "to": [5, 6]},
        {"step": "key", "key": "f12"}, {"step": "key", "key": "q"},
        {"step": "assertActive", "path": "A"}, {"step": "assertInactive", "path": "B"},
        {"step": "assertText", "path": "C", "text": ""}, {"step": "screenshot", "file": "x.png", "superSize": 2},
        {"step": "assertMissing", "path": "D/E"},
        {"step": "waitUntil", "inactive": "F", "timeout": 2.5}, {"step": "waitUntil", "path": "G", "text": "Hi", "timeout": 1}
    ])",
                                      "s.json");
    ASSERT_TRUE(result.Ok()) << result.error;
    const auto& steps = result.steps;
    // An assertion that stops the test, since the lines below index into the vector.
    ASSERT_EQ(steps.size(), 15u);
    EXPECT_EQ(steps[0].action, ScriptAction::WaitSeconds);
    EXPECT_DOUBLE_EQ(steps[0].seconds, 1.5);
    EXPECT_EQ(steps[1].action, ScriptAction::WaitFrames);
    EXPECT_EQ(steps[1].frames, 3);
    ASSERT_TRUE(steps[2].at.point.has_value());
    EXPECT_FLOAT_EQ(steps[2].at.point->y, 20.5f);
    EXPECT_EQ(steps[3].at.path, "Canvas/Play");
    // A target is either a point or a path: a string fills the path and leaves the point empty, a
    // pair of numbers fills the point.
    EXPECT_FALSE(steps[3].at.point.has_value());
    EXPECT_EQ(steps[5].at.path, "A/B");
    EXPECT_FLOAT_EQ(steps[5].to.point->x, 5.0f);
    // The drag above gives no frame count, so the parser fills in its default.
    EXPECT_EQ(steps[5].frames, ScriptParser::DEFAULT_DRAG_FRAMES);
    EXPECT_EQ(steps[6].key, KeyCode::F12);
    EXPECT_EQ(steps[7].key, KeyCode::Q);
    EXPECT_EQ(steps[10].action, ScriptAction::AssertText);
    // An empty text is a valid expectation and differs from a missing one, which the table in the
    // next test rejects.
    EXPECT_EQ(steps[10].text, "");
    EXPECT_EQ(steps[11].superSize, 2);
    EXPECT_EQ(steps[12].action, ScriptAction::AssertMissing);
    EXPECT_EQ(steps[12].path, "D/E");
    EXPECT_EQ(steps[13].action, ScriptAction::WaitUntil);
    // The condition is kept apart from the action and reuses the assert kinds: the key "inactive"
    // with value "F" becomes AssertInactive on path "F".
    EXPECT_EQ(steps[13].until, ScriptAction::AssertInactive);
    EXPECT_EQ(steps[13].path, "F");
    // A waitUntil step stores its timeout in the same field that a wait in seconds uses.
    EXPECT_DOUBLE_EQ(steps[13].seconds, 2.5);
    EXPECT_EQ(steps[14].until, ScriptAction::AssertText);
    EXPECT_EQ(steps[14].text, "Hi");
}

TEST(ScriptParser, ABadStepIsOneErrorNamingTheSourceAndIndexAndNoSteps) {
    struct Case {
        const char* text;
        // A part of the expected message, so the rest of the wording may change freely.
        const char* mention;
    };
    // Some values are well-formed JSON and still out of range: 1e300 fits a double but not a float
    // coordinate, 2.5 is no whole number of frames, and a drag over 0 frames is refused. The first
    // case has a good step 0, which proves that the error carries the index of the bad step and
    // that the good one is dropped.
    const std::vector<Case> cases = {
        {R"([{"step": "wait", "frames": 1}, {"step": "fly"}])", "step 1: unknown step 'fly'"},
        {R"([{"wait": 1}])", "step 0: missing 'step'"},
        {R"([{"step": "wait", "frames": 1, "seconds": 2}])", "exactly one"},
        {R"([{"step": "wait", "seconds": -1}])", "'seconds'"},
        {R"([{"step": "wait", "frames": 2.5}])", "'frames'"},
        {R"([{"step": "tap", "at": [1]}])", "'at'"},
        {R"([{"step": "tap", "at": [1, 1e300]}])", "'at'"},
        {R"([{"step": "tap", "at": ""}])", "'at'"},
        {R"([{"step": "tap", "at": "A", "button": 2}])", "unknown key 'button'"},
        {R"([{"step": "drag", "from": "A", "to": "B", "frames": 0}])", "'frames'"},
        {R"([{"step": "key", "key": "f13"}])", "unknown key name 'f13'"},
        {R"([{"step": "assertText", "path": "A"}])", "missing 'text'"},
        {R"([{"step": "screenshot", "file": "a.png", "superSize": 9}])", "'superSize'"},
        {R"([{"step": "waitUntil", "active": "A"}])", "missing 'timeout'"},
        {R"([{"step": "waitUntil", "active": "A", "timeout": 0}])", "'timeout'"},
        {R"([{"step": "waitUntil", "active": "A", "timeout": "5"}])", "'timeout'"},
        {R"([{"step": "waitUntil", "timeout": 5}])", "exactly one of 'active', 'inactive', 'shown' or 'text'"},
        {R"([{"step": "waitUntil", "active": "A", "inactive": "A", "timeout": 5}])", "exactly one"},
        {R"([{"step": "waitUntil", "shown": "A", "text": "x", "path": "A", "timeout": 5}])", "exactly one"},
        {R"([{"step": "waitUntil", "shown": "", "timeout": 5}])", "'shown' must be a non-empty string"},
        {R"([{"step": "assertShown"}])", "missing 'path'"},
        {R"([{"step": "waitUntil", "active": "A", "path": "A", "timeout": 5}])", "'path' goes with 'text'"},
        {R"([{"step": "waitUntil", "text": "x", "timeout": 5}])", "missing 'path'"},
        {R"([{"step": "waitUntil", "active": "", "timeout": 5}])", "'active' must be a non-empty string"},
        {R"([{"step": "waitUntil", "active": "A", "timeout": 5, "seconds": 1}])", "unknown key 'seconds'"},
        {R"([3])", "step 0: a step must be an object"},
        {R"({"steps": []})", "list of steps"},
        {R"([[[[[[[[[[[[]]]]]]]]]]]])", "s.json"},
    };
    for (const Case& test : cases) {
        auto result = ScriptParser::Parse(test.text, "s.json");
        EXPECT_FALSE(result.Ok()) << test.text;
        EXPECT_TRUE(result.steps.empty()) << test.text;
        // The source name is required in each message, including the one for text nested too
        // deeply, where no step is named.
        EXPECT_NE(result.error.find("s.json"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(test.mention), std::string::npos) << test.text << " -> " << result.error;
    }
}

}  // namespace

#pragma once
#include <optional>
#include <string>

#include "platform/engine/core/Vector2.h"
#include "platform/engine/input/KeyCode.h"

enum class ScriptAction {
    WaitSeconds,
    WaitFrames,
    Press,
    Release,
    Tap,
    Drag,
    Key,
    AssertActive,
    AssertInactive,
    AssertMissing,
    AssertText,
    AssertShown,
    Screenshot,
    Background,
    Foreground,
    WaitUntil
};

// Where a pointer step acts: a scene object's path, or a screen point in pixels (origin bottom-left).
struct ScriptTarget {
    std::string path;
    std::optional<Vector2> point;
};

// One step of an automation script.
struct ScriptStep {
    ScriptAction action = ScriptAction::WaitFrames;
    double seconds = 0.0;
    int frames = 0;   // WaitFrames; for Drag, how many frames the move takes
    ScriptTarget at;  // pointer steps; the start of a drag
    ScriptTarget to;  // the end of a drag
    KeyCode key = KeyCode::None;
    std::string path;  // asserts, WaitUntil
    std::string text;  // AssertText, WaitUntil on a text
    // WaitUntil: the assert that must come to hold (AssertActive, AssertInactive, AssertShown or AssertText)
    // before `seconds` pass.
    ScriptAction until = ScriptAction::AssertActive;
    std::string file;  // Screenshot
    int superSize = 1;
};

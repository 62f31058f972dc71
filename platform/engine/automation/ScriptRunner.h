#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/automation/ScriptStep.h"
#include "platform/engine/core/Bounds.h"
#include "platform/engine/core/IFrameListener.h"
#include "platform/engine/core/Rect.h"
#include "platform/engine/core/Vector2.h"

class Input;
class Screen;
class ScreenCapture;
class SceneObject;
class World;

// Plays an automation script into the frame's Input during the input poll, after the window's own
// events: one pointer or key event per frame so every reader sees it. The first failing step logs
// one line naming the script, the step index and what failed, and asks the world to quit; so does
// the end of the script, successfully.
class ScriptRunner final : public IFrameListener {
public:
    ScriptRunner(std::string source, std::vector<ScriptStep> steps, World& world, Input& input, Screen& screen,
                 ScreenCapture& capture);

    // Null (logged) when the file cannot be read or is not a valid script.
    static std::unique_ptr<ScriptRunner> Load(const std::filesystem::path& file, World& world, Input& input, Screen& screen,
                                              ScreenCapture& capture);

    void OnFramePhase(FramePhase phase) override;
    // One frame's worth of steps; the input-poll phase calls this.
    void Advance();

    bool IsFinished() const { return _next >= _steps.size() || _failed; }
    bool Succeeded() const { return _next >= _steps.size() && !_failed && _screenshots->pending == 0; }
    bool HasFailed() const { return _failed; }
    std::size_t CurrentStep() const { return _next; }

    // The object at a slash-separated path from a root of the active scene or of the survivors,
    // active or not; null when none. A name ending in '*' matches any name that starts with the
    // rest ("SandboxOverlay/TestAd_*/Close"): the first such object on which the path goes on.
    static SceneObject* FindByPath(World& world, const std::string& path);
    // Where the object's interface rectangle shows on screen, else its sprite through the main
    // camera, nearest the middle.
    static std::optional<Vector2> ScreenPointOf(World& world, SceneObject& object);
    // The point of the rectangle nearest its middle where the object's tree is the topmost
    // interface target; the middle when nothing covers it, or when it shows nowhere.
    static Vector2 VisiblePointOf(World& world, const SceneObject& object, const Rect& rect);
    // The point of the picture nearest its middle where a tap reaches this object's shapes on top
    // of everything else; the middle when it has no shapes.
    static Vector2 TouchablePointOf(World& world, const SceneObject& object, const Bounds& bounds);

private:
    // True when the step is done and the next may run in this same frame.
    bool Run(const ScriptStep& step);
    bool RunWait(const ScriptStep& step);
    bool RunPointer(const ScriptStep& step);
    bool RunDrag(const ScriptStep& step);
    bool RunAssert(const ScriptStep& step);
    bool RunWaitUntil(const ScriptStep& step);
    // Why the step's object fails the check (an assert action), or nothing when it holds.
    std::optional<std::string> Unmet(ScriptAction check, const ScriptStep& step);
    std::optional<Vector2> Resolve(const ScriptTarget& target);
    void MovePointer(Vector2 point, bool press, bool release);
    void Fail(const std::string& reason);
    // True after failing the script when a screenshot it asked for could not be written.
    bool FailOnUnwrittenScreenshot();
    void Finish();

    // Screenshots are written after the frame's render; shared with the capture's callbacks,
    // which may outlive the runner.
    struct Screenshots {
        int pending = 0;
        std::optional<std::size_t> failedStep;
    };

    std::string _source;
    std::vector<ScriptStep> _steps;
    World& _world;
    Input& _input;
    Screen& _screen;
    ScreenCapture& _capture;
    std::size_t _next = 0;
    bool _failed = false;
    std::shared_ptr<Screenshots> _screenshots = std::make_shared<Screenshots>();
    bool _reported = false;
    // Progress inside the current step.
    int _stepFrame = 0;
    double _stepStart = 0.0;
    Vector2 _pressedAt;
    Vector2 _dragFrom;
    Vector2 _dragTo;
};

/*
 * Feeds a list of scripted steps into the engine from the input poll, as pointer, key, application
 * and screenshot calls or as checks on the scene. Load turns a file into a runner, and Advance
 * then runs steps in order: _next is the current step and _stepFrame counts the polls it has
 * already used. A step that returns false is run again at the next poll. Fail records and logs a
 * failure without stopping anything itself; Advance sees the flag when the step returns, and
 * Finish asks the world to quit. Screenshot results come back later through counters shared with
 * the callbacks.
 */
#include "platform/engine/automation/ScriptRunner.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <fstream>
#include <sstream>

#include "platform/engine/automation/ScriptParser.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics2d/Collider2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/json/Utf8.h"

namespace {

constexpr int POINTER_BUTTON = 0;

// Used in failure messages. Both wait actions give "wait", so a message does not tell seconds from
// frames; "?" is left for a value outside the enumerators.
const char* ActionName(ScriptAction action) {
    switch (action) {
        case ScriptAction::WaitSeconds:
        case ScriptAction::WaitFrames: return "wait";
        case ScriptAction::Press: return "press";
        case ScriptAction::Release: return "release";
        case ScriptAction::Tap: return "tap";
        case ScriptAction::Drag: return "drag";
        case ScriptAction::Key: return "key";
        case ScriptAction::AssertActive: return "assertActive";
        case ScriptAction::AssertInactive: return "assertInactive";
        case ScriptAction::AssertShown: return "assertShown";
        case ScriptAction::AssertMissing: return "assertMissing";
        case ScriptAction::AssertText: return "assertText";
        case ScriptAction::Screenshot: return "screenshot";
        case ScriptAction::Background: return "background";
        case ScriptAction::Foreground: return "foreground";
        case ScriptAction::WaitUntil: return "waitUntil";
    }
    return "?";
}

}  // namespace

// The world, input, screen and capture are held by reference and must outlive the runner. An empty
// step list counts as finished from the start, so the first Advance reports a pass with 0 steps.
ScriptRunner::ScriptRunner(std::string source, std::vector<ScriptStep> steps, World& world, Input& input, Screen& screen,
                           ScreenCapture& capture)
    : _source(std::move(source)), _steps(std::move(steps)), _world(world), _input(input), _screen(screen), _capture(capture) {}

std::unique_ptr<ScriptRunner> ScriptRunner::Load(const std::filesystem::path& file, World& world, Input& input, Screen& screen,
                                                 ScreenCapture& capture) {
    // With an error code, a missing file is reported through `error` instead of an exception.
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    // The order matters: is_regular_file writes to `error` too, so the outcome of file_size has to
    // be tested before it runs.
    if (error || !std::filesystem::is_regular_file(file, error)) {
        Log::Error("Script '" + file.string() + "' could not be read");
        return nullptr;
    }
    // Checked before the file is opened, so an oversized one is not read into memory. A file of
    // exactly 1048576 bytes is still accepted.
    if (size > ScriptParser::MAX_BYTES) {
        Log::Error("Script '" + file.string() + "' is larger than " + std::to_string(ScriptParser::MAX_BYTES) + " bytes");
        return nullptr;
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // This tests the file stream, which is in a failed state when the open failed. An empty file
    // marks `text` as failed instead, so it passes here and goes to the parser as an empty string.
    if (!stream) {
        Log::Error("Script '" + file.string() + "' could not be read");
        return nullptr;
    }
    ScriptParser::Result parsed = ScriptParser::Parse(text.str(), file.string());
    if (!parsed.Ok()) {
        Log::Error(parsed.error);
        return nullptr;
    }
    // The count has to be read before the next statement moves the steps away.
    Log::Info("Script '" + file.string() + "' loaded: " + std::to_string(parsed.steps.size()) + " steps");
    return std::make_unique<ScriptRunner>(file.string(), std::move(parsed.steps), world, input, screen, capture);
}

void ScriptRunner::OnFramePhase(FramePhase phase) {
    // Reacting to one phase alone makes _stepFrame count polls; acting on other phases as well
    // would shorten waits and drags.
    if (phase == FramePhase::InputPoll) {
        Advance();
    }
}

void ScriptRunner::Advance() {
    // Checked before any step runs, since a write requested in an earlier frame may have failed
    // since then.
    if (FailOnUnwrittenScreenshot()) {
        return;
    }
    while (!IsFinished()) {
        bool done = Run(_steps[_next]);
        // Tested before `done`, because failing steps also return true. Leaving here keeps _next
        // on the failing step, so CurrentStep still points at it.
        if (_failed) {
            break;
        }
        if (!done) {
            // The same step is entered again at the next poll with a higher count, which is how
            // waits, taps and drags know how far they are.
            ++_stepFrame;
            return;
        }
        ++_next;
        _stepFrame = 0;
        // A pointer or key event ends the frame's steps, so the next step sees its effect.
        ScriptAction action = _steps[_next - 1].action;
        // The other actions let the loop go on, so several asserts, or an assert right after a
        // finished wait, run in one poll. For a tap or drag this is reached only in the poll that
        // sends the release.
        bool consumesFrame = action == ScriptAction::Press || action == ScriptAction::Release || action == ScriptAction::Tap ||
                             action == ScriptAction::Drag || action == ScriptAction::Key;
        if (consumesFrame) {
            break;
        }
    }
    // The end waits for the script's last screenshots to be written, or not.
    if (IsFinished() && (_failed || _screenshots->pending == 0)) {
        // A failure does not wait for pending screenshots. Polls that come after the end reach
        // this line again, and Finish ignores the repeats.
        Finish();
    }
}

bool ScriptRunner::FailOnUnwrittenScreenshot() {
    // After an earlier failure the script's one failure line is already logged, so a lost
    // screenshot adds no second one.
    if (_failed || !_screenshots->failedStep) {
        return false;
    }
    // Set here rather than through Fail, which would name the step at _next. If the screenshot of
    // step 3 is lost while step 5 waits, the message must name step 3.
    _failed = true;
    std::size_t index = *_screenshots->failedStep;
    Log::Error("Script '" + _source + "' step " + std::to_string(index) + " (screenshot) failed: the screenshot '" +
               Utf8::Printable(_steps[index].file) + "' could not be written");
    Finish();
    return true;
}

bool ScriptRunner::Run(const ScriptStep& step) {
    switch (step.action) {
        case ScriptAction::WaitSeconds:
        case ScriptAction::WaitFrames: return RunWait(step);
        case ScriptAction::Press:
        case ScriptAction::Release:
        case ScriptAction::Tap: return RunPointer(step);
        case ScriptAction::Drag: return RunDrag(step);
        case ScriptAction::Key: _input.PressKey(step.key); return true;
        case ScriptAction::AssertActive:
        case ScriptAction::AssertInactive:
        case ScriptAction::AssertShown:
        case ScriptAction::AssertMissing:
        case ScriptAction::AssertText: return RunAssert(step);
        case ScriptAction::WaitUntil: return RunWaitUntil(step);
        // As the system does when the player leaves the game and comes back: focus, then pause.
        case ScriptAction::Background:
            _world.SendApplicationFocus(false);
            _world.SendApplicationPause(true);
            return true;
        case ScriptAction::Foreground:
            // The reverse of Background: the pause is lifted before the focus returns. Neither
            // action ends the frame, so a Foreground directly after a Background runs in the same
            // poll.
            _world.SendApplicationPause(false);
            _world.SendApplicationFocus(true);
            return true;
        case ScriptAction::Screenshot:
            // The callback holds its own reference to the counters and not `this`, so it can run
            // after the runner is destroyed. The index is copied because _next will have moved on
            // by the time the file is written.
            if (_capture.CaptureScreenshot(step.file, step.superSize, [screenshots = _screenshots, index = _next](bool written) {
                    --screenshots->pending;
                    // Keeps the first failure when several screenshots are lost.
                    if (!written && !screenshots->failedStep) {
                        screenshots->failedStep = index;
                    }
                })) {
                // Counted only when the request was accepted; Advance holds back a successful end
                // until the callbacks have brought the count down to zero.
                ++_screenshots->pending;
            } else {
                Fail("the screenshot '" + Utf8::Printable(step.file) + "' could not be requested");
            }
            // The step is done once requested, so the script goes on without waiting for the file.
            return true;
    }
    return true;
}

bool ScriptRunner::RunWait(const ScriptStep& step) {
    if (step.action == ScriptAction::WaitFrames) {
        // With frames = 3 the polls at _stepFrame 0, 1 and 2 hold the script, and the fourth poll
        // passes and runs the next step as well. Zero frames passes at once.
        return _stepFrame >= step.frames;
    }
    double now = _world.GetTime().PreciseRealtime();
    // The clock starts when the step is first reached, not when the script starts. The wait ends
    // at the first poll at or after the time, so it can last slightly longer than asked.
    if (_stepFrame == 0) {
        _stepStart = now;
    }
    return now - _stepStart >= step.seconds;
}

bool ScriptRunner::RunPointer(const ScriptStep& step) {
    // A tap is a press in one frame and its release in the next, where the finger went down,
    // though what it pressed may have moved on.
    if (step.action == ScriptAction::Tap && _stepFrame == 1) {
        // The stored point is used instead of resolving the target again, which would fail the
        // step if the press had destroyed or renamed the object.
        MovePointer(_pressedAt, false, true);
        return true;
    }
    std::optional<Vector2> point = Resolve(step.at);
    if (!point) {
        // Resolve has already called Fail, so returning true just hands control back to Advance,
        // which sees _failed.
        return true;
    }
    switch (step.action) {
        case ScriptAction::Press: MovePointer(*point, true, false); return true;
        case ScriptAction::Release: MovePointer(*point, false, true); return true;
        // Only the first poll of a tap gets past this switch.
        default: break;
    }
    _pressedAt = *point;
    MovePointer(*point, true, false);
    // Holds the step for one more poll, where _stepFrame is 1 and the release is sent.
    return false;
}

bool ScriptRunner::RunDrag(const ScriptStep& step) {
    if (_stepFrame == 0) {
        std::optional<Vector2> from = Resolve(step.at);
        // The end is looked up only when the start was found, so a drag with two bad targets logs
        // a single failure.
        std::optional<Vector2> to = from ? Resolve(step.to) : std::nullopt;
        if (!from || !to) {
            return true;
        }
        // Both ends are fixed before the press, so an object that follows the pointer does not
        // shift the path of the drag.
        _dragFrom = *from;
        _dragTo = *to;
        MovePointer(_dragFrom, true, false);
        return false;
    }
    // Frames 1..frames move evenly; the release comes in the frame after the last move.
    if (_stepFrame <= step.frames) {
        // With frames = 10, t runs from 0.1 at _stepFrame 1 to 1.0 at 10, and the release comes at
        // 11, making 12 polls in all. With frames = 0 the branch is skipped, so there is no
        // division by zero.
        float t = static_cast<float>(_stepFrame) / static_cast<float>(step.frames);
        MovePointer(_dragFrom + (_dragTo - _dragFrom) * t, false, false);
        return false;
    }
    MovePointer(_dragTo, false, true);
    return true;
}

bool ScriptRunner::RunAssert(const ScriptStep& step) {
    if (std::optional<std::string> reason = Unmet(step.action, step)) {
        Fail(*reason);
    }
    // An assert takes one look and is done either way; RunWaitUntil is the form that keeps
    // looking.
    return true;
}

bool ScriptRunner::RunWaitUntil(const ScriptStep& step) {
    double now = _world.GetTime().PreciseRealtime();
    if (_stepFrame == 0) {
        _stepStart = now;
    }
    // The condition is checked before the time limit, so one that comes to hold in the very poll
    // where time runs out still passes. A limit of 0 seconds gives exactly one check.
    std::optional<std::string> reason = Unmet(step.until, step);
    if (!reason) {
        return true;
    }
    if (now - _stepStart >= step.seconds) {
        // A stream prints 2.5 as "2.5", where std::to_string would give "2.500000".
        std::ostringstream waited;
        waited << step.seconds;
        Fail("timed out after " + waited.str() + " s: " + *reason);
        return true;
    }
    return false;
}

// Returns the reason as text instead of calling Fail, so RunWaitUntil can try again on later polls
// and report only the last reason.
std::optional<std::string> ScriptRunner::Unmet(ScriptAction check, const ScriptStep& step) {
    SceneObject* object = FindByPath(_world, step.path);
    // Handled first because it is the one check that wants no object. The lookup also finds
    // inactive objects, so hiding something is not enough to make it missing.
    if (check == ScriptAction::AssertMissing) {
        if (object != nullptr) {
            return "expected no object at path '" + step.path + "', there is one";
        }
        return std::nullopt;
    }
    // This covers AssertInactive too: an object that does not exist fails that check rather than
    // counting as inactive.
    if (object == nullptr) {
        return "no object at path '" + step.path + "'";
    }
    bool active = object->IsActiveInHierarchy();
    if (check == ScriptAction::AssertActive && !active) {
        return "expected '" + step.path + "' to be active, it is inactive";
    }
    if (check == ScriptAction::AssertInactive && active) {
        return "expected '" + step.path + "' to be inactive, it is active";
    }
    if (check == ScriptAction::AssertShown) {
        if (!active) {
            return "expected '" + step.path + "' to be shown, it is inactive";
        }
        // A reveal that grows a button in from nothing has finished once it is drawn full size.
        Vector3 scale = object->GetTransform().LossyScale();
        // One axis below 1 is enough to fail, and a larger scale passes. At (0.5, 1) the message
        // reports 0.5, the smaller of the two.
        if (scale.x < 1.0f || scale.y < 1.0f) {
            std::ostringstream drawn;
            drawn << std::min(scale.x, scale.y);
            return "expected '" + step.path + "' to be shown at full size, it is drawn at scale " + drawn.str();
        }
    }
    // The text must match exactly. The active state plays no part here, so a text on an inactive
    // object can satisfy the check.
    if (check == ScriptAction::AssertText) {
        const Text* text = object->GetComponent<Text>();
        if (text == nullptr) {
            return "'" + step.path + "' has no Text";
        }
        if (text->GetText() != step.text) {
            return "expected '" + step.path + "' to show \"" + step.text + "\", it shows \"" + text->GetText() + "\"";
        }
    }
    return std::nullopt;
}

// An empty result means Fail has already been called, so callers only need to stop. An explicit
// point takes precedence over a path and is passed on unchanged.
std::optional<Vector2> ScriptRunner::Resolve(const ScriptTarget& target) {
    if (target.point) {
        return target.point;
    }
    SceneObject* object = FindByPath(_world, target.path);
    if (object == nullptr) {
        Fail("no object at path '" + target.path + "'");
        return std::nullopt;
    }
    std::optional<Vector2> point = ScreenPointOf(_world, *object);
    if (!point) {
        Fail("'" + target.path + "' has neither a RectTransform nor a SpriteRenderer seen by a main camera");
    }
    return point;
}

void ScriptRunner::MovePointer(Vector2 point, bool press, bool release) {
    // The position is set before the button changes, so the press or release belongs to the new
    // point. With both flags false this is a plain move, as in the middle of a drag.
    _input.SetMousePosition(point);
    if (press) {
        _input.PressMouseButton(POINTER_BUTTON);
    }
    if (release) {
        _input.ReleaseMouseButton(POINTER_BUTTON);
    }
}

namespace {

// "TestAd_*" names the first live object whose name starts with "TestAd_"; other names match whole.
bool NameMatches(const std::string& name, std::string_view pattern) {
    // The star is special only as the last character; a pattern of just "*" matches every name.
    if (!pattern.empty() && pattern.back() == '*') {
        return std::string_view(name).starts_with(pattern.substr(0, pattern.size() - 1));
    }
    return name == pattern;
}

// Searches depth first and backs out of dead ends: if the first child matching "TestAd_*" has no
// "Close" below it, the next matching child is tried.
SceneObject* FindBelow(SceneObject& object, std::string_view path) {
    if (path.empty()) {
        return &object;
    }
    std::size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    // "A/B/C" splits into "A" and "B/C". At the last name `rest` is empty, which makes the next
    // call return the object it is given, so a trailing slash changes nothing.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& child : object.Children()) {
        if (child->IsDestroyed() || !NameMatches(child->Name(), name)) {
            continue;
        }
        if (SceneObject* found = FindBelow(*child, rest)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

SceneObject* ScriptRunner::FindByPath(World& world, const std::string& path) {
    std::size_t slash = path.find('/');
    std::string_view rootName = std::string_view(path).substr(0, slash);
    std::string_view rest = slash == std::string::npos ? std::string_view{} : std::string_view(path).substr(slash + 1);
    // The active scene is searched to its end first, so it wins when both scenes have an object at
    // the same path.
    for (Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
        for (const auto& root : scene->Roots()) {
            if (root->IsDestroyed() || !NameMatches(root->Name(), rootName)) {
                continue;
            }
            // A root whose tree lacks the rest of the path does not end the search; another root
            // of the same name may have it.
            if (SceneObject* found = FindBelow(*root, rest)) {
                return found;
            }
        }
    }
    return nullptr;
}

std::optional<Vector2> ScriptRunner::ScreenPointOf(World& world, SceneObject& object) {
    // An object that has both a RectTransform and a sprite is treated as interface.
    if (const auto* rect = object.GetComponent<RectTransform>(); rect != nullptr) {
        // Canvases lay out their root rectangle when drawn; before the first frame is drawn, and
        // after a resize, it must be brought up to date here.
        for (SceneObject* node = &object; node != nullptr; node = node->Parent()) {
            // Climbs from the object itself to its root and updates each enabled canvas on the
            // way, so the ScreenRect read below rests on current layout.
            if (auto* canvas = node->GetComponent<Canvas>(); canvas != nullptr && canvas->IsEnabled()) {
                canvas->UpdateRootRect();
            }
        }
        return VisiblePointOf(world, object, rect->ScreenRect());
    }
    const auto* sprite = object.GetComponent<SpriteRenderer>();
    if (sprite == nullptr) {
        sprite = object.GetComponentInChildren<SpriteRenderer>();
    }
    Camera* camera = Camera::Main(world);
    if (sprite == nullptr || camera == nullptr) {
        return std::nullopt;
    }
    // The search runs in world units, and only the chosen point is converted to the screen, taken
    // at z = 0 whatever the object's own depth.
    Vector2 point = TouchablePointOf(world, object, sprite->GetBounds());
    Vector3 screen = camera->WorldToScreenPoint(Vector3(point.x, point.y, 0.0f));
    return Vector2(screen.x, screen.y);
}

namespace {

// The highest sorting order among the sprites of the colliders at this point, and whether one of
// them belongs to `object`'s tree and has that order.
std::pair<int, bool> TopmostAt(const std::vector<Collider2D*>& colliders, const SceneObject& object, Vector2 point) {
    // The lowest int lets the first collider that counts set the order. If none counts, the result
    // is this value and false.
    int top = std::numeric_limits<int>::min();
    bool objectOnTop = false;
    for (Collider2D* collider : colliders) {
        if (!collider->IsActiveAndEnabled() || !collider->OverlapPoint(point)) {
            continue;
        }
        // As the game's own taps do, a shape without a picture on its object is not touchable.
        const auto* renderer = collider->GetSceneObject().GetComponent<SpriteRenderer>();
        if (renderer == nullptr) {
            continue;
        }
        int order = renderer->SortingOrder();
        bool mine = false;
        for (const SceneObject* node = &collider->GetSceneObject(); node != nullptr && !mine; node = node->Parent()) {
            // Climbing the parents makes a collider on a child count as the object's own.
            mine = node == &object;
        }
        if (order > top) {
            top = order;
            objectOnTop = mine;
        } else if (order == top) {
            // A tie goes to the object, whatever the order of the list. For orders 3 (own), 5
            // (other) and 5 (own) the flag goes true, false, true.
            objectOnTop = objectOnTop || mine;
        }
    }
    return {top, objectOnTop};
}

}  // namespace

Vector2 ScriptRunner::VisiblePointOf(World& world, const SceneObject& object, const Rect& rect) {
    // A tester taps an element where it shows: a tile peeking from under an arrow button is tapped
    // on its visible part, not through the arrow. Covered everywhere, the middle stands.
    Vector2 centre = rect.Center();
    const auto* events = world.FindObjectOfType<EventSystem>();
    if (events == nullptr) {
        return centre;
    }
    // Three answers: true when the front hit lies in the object's tree, false when something else
    // is in front, and nothing when no graphic is hit. Climbing the parents lets a label inside a
    // button count as the button.
    auto topmostIsMine = [&](Vector2 point) -> std::optional<bool> {
        std::vector<Graphic*> hits = events->RaycastAll(point);
        if (hits.empty()) {
            return std::nullopt;
        }
        for (const SceneObject* node = &hits.front()->GetSceneObject(); node != nullptr; node = node->Parent()) {
            if (node == &object) {
                return true;
            }
        }
        return false;
    };
    // An empty hit list counts as a yes here but as a no in the grid below, where a point must
    // really hit the object to replace the middle.
    if (topmostIsMine(centre).value_or(true)) {
        return centre;  // the middle shows, or nothing there takes taps at all
    }
    // The grid has 17 by 17 points, edges included. A rectangle 160 wide starting at x = 100 is
    // tried at 100, 110 and so on up to 260, so a visible strip narrower than a grid step can be
    // missed.
    constexpr int STEPS = 16;
    std::optional<Vector2> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (int row = 0; row <= STEPS; ++row) {
        for (int column = 0; column <= STEPS; ++column) {
            Vector2 point(rect.x + rect.width * static_cast<float>(column) / STEPS,
                          rect.y + rect.height * static_cast<float>(row) / STEPS);
            float distance = Vector2::Distance(point, centre);
            // The distance is compared first, so the raycast is made only for points that would
            // improve on the best. Among equally near points the first one found stays.
            if (distance < bestDistance && topmostIsMine(point).value_or(false)) {
                best = point;
                bestDistance = distance;
            }
        }
    }
    return best.value_or(centre);
}

Vector2 ScriptRunner::TouchablePointOf(World& world, const SceneObject& object, const Bounds& bounds) {
    // A tester taps a shape where it shows, not at the middle of its picture, which may be a gap
    // (between two earrings) or covered by something drawn above it.
    Vector2 centre(bounds.center.x, bounds.center.y);
    // Collected once, because the loop below may test up to 625 points against this list.
    std::vector<Collider2D*> colliders = world.FindObjectsOfType<Collider2D>();
    constexpr int STEPS = 24;
    std::optional<Vector2> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (int row = 0; row <= STEPS; ++row) {
        for (int column = 0; column <= STEPS; ++column) {
            Vector2 point(bounds.Min().x + bounds.Size().x * static_cast<float>(column) / STEPS,
                          bounds.Min().y + bounds.Size().y * static_cast<float>(row) / STEPS);
            float distance = Vector2::Distance(point, centre);
            // As in VisiblePointOf, the cheap distance test spares most of the overlap tests once
            // a near point is known.
            if (distance < bestDistance && TopmostAt(colliders, object, point).second) {
                best = point;
                bestDistance = distance;
            }
        }
    }
    // Reached without a best point when the object's shapes are covered at each grid point or when
    // it has no touchable shape.
    return best.value_or(centre);
}

// Must be called while the failing step is still at _next, since the index and action in the
// message are read from there.
void ScriptRunner::Fail(const std::string& reason) {
    _failed = true;
    const ScriptStep& step = _steps[_next];
    Log::Error("Script '" + _source + "' step " + std::to_string(_next) + " (" + ActionName(step.action) + ") failed: " + reason);
}

void ScriptRunner::Finish() {
    // Polls can go on after the quit request, so this keeps the result line and the request to one
    // each.
    if (_reported) {
        return;
    }
    _reported = true;
    // A failed script has already logged its reason, so only a pass is reported here; the quit is
    // requested in both cases.
    if (!_failed) {
        Log::Info("Script '" + _source + "' passed: " + std::to_string(_steps.size()) + " steps");
    }
    _world.RequestQuit();
}

/*
 * Once per input poll, reads the first touch from Input, or the left mouse button when there is no
 * touch, and logs at most one line for it. The listener that fills Input must run earlier in the
 * same phase, or this one sees the frame before.
 */
#include "platform/engine/input/InputLogger.h"

#include <cmath>
#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/input/Input.h"

namespace {

void Write(const char* what, Vector2 at) {
    Log::Info(std::string("Input - pointer ") + what + " (" + std::to_string(std::lround(at.x)) + ", " +
              std::to_string(std::lround(at.y)) + ")");
}

}  // namespace

void InputLogger::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::InputPoll) {
        return;
    }
    Vector2 at;
    bool down = false;
    bool held = false;
    bool up = false;
    if (_input.TouchCount() > 0) {
        const Touch& touch = _input.GetTouch(0);
        at = touch.position;
        down = touch.phase == TouchPhase::Began;
        held = touch.phase == TouchPhase::Moved;
        up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    } else {
        at = _input.MousePosition();
        down = _input.GetMouseButtonDown(0);
        held = _input.GetMouseButton(0) && !down;
        up = _input.GetMouseButtonUp(0);
    }
    if (down) {
        // A held pointer that stays in place writes nothing.
        Write("down at", at);
    } else if (held && (at.x != _lastX || at.y != _lastY)) {
        Write("drag to", at);
    } else if (up) {
        Write("up at", at);
    }
    // Stored on each poll, button down or not, so a drag is measured against the previous frame.
    _lastX = at.x;
    _lastY = at.y;
}

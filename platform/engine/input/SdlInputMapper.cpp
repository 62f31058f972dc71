/*
 * Collects one poll's SDL events into Input: BeginFrame clears the last frame, Handle takes the
 * events one by one, EndFrame reports the touch. Mouse and keys go to Input at once, except a
 * release that follows its press in the same poll, which waits for the next BeginFrame. Finger
 * phases pass through a queue that gives up one entry per frame, so a touch can lag behind the
 * events. SetSpace has to come before the events for positions to match the current window.
 */
#include "platform/engine/input/SdlInputMapper.h"

#include "platform/engine/input/Input.h"

namespace {

// SDL numbers buttons from 1 (left, middle, right); Input from 0 (left, right, middle).
int ToInputButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // Other buttons give -1, which Handle drops before it is used as an array index.
        default: return -1;
    }
}

}  // namespace

void SdlInputMapper::SetSpace(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // A size of zero or less keeps the last mapping, so no scale is ever divided by zero.
    if (windowWidth <= 0 || windowHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) {
        return;
    }
    // A window 540 points wide with 1080 pixels of output gives a scale of 2.
    _scaleX = static_cast<float>(pixelWidth) / static_cast<float>(windowWidth);
    _scaleY = static_cast<float>(pixelHeight) / static_cast<float>(windowHeight);
    _pixelWidth = pixelWidth;
    _pixelHeight = pixelHeight;
}

// With a scale of 2 and 1920 pixels of height, y = 0 gives 1918 and y = 959 gives 0; taking off
// one more _scaleY lets the last row land on 0.
Vector2 SdlInputMapper::FromWindowPoint(int x, int y) const {
    // The top row of points maps to the top of the output: y counts up from the bottom edge.
    return {static_cast<float>(x) * _scaleX, static_cast<float>(_pixelHeight) - static_cast<float>(y) * _scaleY - _scaleY};
}

// SDL gives finger positions as fractions of the window, with y down from the top, so y = 0.25 on
// 960 pixels gives 720.
Vector2 SdlInputMapper::FromFinger(float x, float y) const {
    return {x * static_cast<float>(_pixelWidth), (1.0f - y) * static_cast<float>(_pixelHeight)};
}

void SdlInputMapper::BeginFrame(Input& input) {
    input.BeginFrame();
    for (int button = 0; button < 3; ++button) {
        _pressedThisFrame[button] = false;
        // Comes after input.BeginFrame(), which clears the released flags and would wipe this one.
        if (_releaseDeferred[button]) {
            _releaseDeferred[button] = false;
            input.ReleaseMouseButton(button);
        }
    }
}

void SdlInputMapper::Handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches; they are dropped here and in the button
            // cases, as fingers arrive as events of their own.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.SetMousePosition(FromWindowPoint(event.motion.x, event.motion.y));
            }
            return;
        case SDL_MOUSEBUTTONDOWN: {
            int button = ToInputButton(event.button.button);
            if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) {
                return;
            }
            input.SetMousePosition(FromWindowPoint(event.button.x, event.button.y));
            input.PressMouseButton(button);
            _pressedThisFrame[button] = true;
            return;
        }
        case SDL_MOUSEBUTTONUP: {
            int button = ToInputButton(event.button.button);
            if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) {
                return;
            }
            input.SetMousePosition(FromWindowPoint(event.button.x, event.button.y));
            // Released now, the button would read as down and up but not held in a single frame.
            // Deferred, it reads down and held in this frame, and up in the next.
            if (_pressedThisFrame[button]) {
                _releaseDeferred[button] = true;
            } else {
                input.ReleaseMouseButton(button);
            }
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(event.tfinger); return;
        case SDL_KEYDOWN:
            // SDL repeats key-down events while a key is held; only the first is a press.
            if (event.key.repeat == 0) {
                if (KeyCode key = ToKeyCode(event.key.keysym.sym); key != KeyCode::None) {
                    input.PressKey(key);
                }
            }
            return;
        default: return;
    }
}

void SdlInputMapper::HandleFinger(const SDL_TouchFingerEvent& finger) {
    Vector2 position = FromFinger(finger.x, finger.y);
    if (finger.type == SDL_FINGERDOWN) {
        if (_trackedFinger) {
            return;  // only the first finger is followed
        }
        _trackedFinger = finger.fingerId;
        _fingerDown = true;
        QueueTouch(TouchPhase::Began, position);
        return;
    }
    // Moves and releases of other fingers, or of one that went down while another was followed,
    // end here.
    if (!_trackedFinger || *_trackedFinger != finger.fingerId) {
        return;
    }
    if (finger.type == SDL_FINGERMOTION) {
        QueueTouch(TouchPhase::Moved, position);
        return;
    }
    _trackedFinger.reset();
    _fingerDown = false;
    QueueTouch(TouchPhase::Ended, position);
}

// Appends a phase, or folds a move into a move at the back of the queue. Began, Moved, Moved,
// Ended becomes three entries; Began and Ended are never merged, so their order holds.
void SdlInputMapper::QueueTouch(TouchPhase phase, Vector2 position) {
    // Moves within one frame add up to one move.
    if (phase == TouchPhase::Moved && !_touchPhases.empty() && _touchPhases.back().phase == TouchPhase::Moved) {
        _touchPhases.back().position = position;
    } else {
        Touch touch;
        touch.fingerId = 0;
        touch.position = position;
        touch.phase = phase;
        _touchPhases.push_back(touch);
    }
    _lastTouchPosition = position;
}

void SdlInputMapper::EndFrame(Input& input) {
    if (!_touchPhases.empty()) {
        // One entry per frame: a tap whose Began and Ended arrive in one poll is reported over two
        // frames, and the rest of the queue stays for later.
        Touch touch = _touchPhases.front();
        _touchPhases.pop_front();
        // Measured from the position last reported, not last queued, so the deltas readers see add
        // up to the path they see.
        touch.deltaPosition = touch.phase == TouchPhase::Began ? Vector2() : touch.position - _lastReportedPosition;
        _lastReportedPosition = touch.position;
        input.AddTouch(touch);
        return;
    }
    // A resting finger sends no events, yet readers still need its touch in each frame; its delta
    // stays zero.
    if (_fingerDown) {
        Touch touch;
        touch.position = _lastReportedPosition;
        touch.phase = TouchPhase::Stationary;
        input.AddTouch(touch);
    }
}

KeyCode SdlInputMapper::ToKeyCode(SDL_Keycode key) {
    // SDL's codes for these keys are their ASCII values, and the cast relies on KeyCode using the
    // same numbers.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) {
        return static_cast<KeyCode>(key);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        // Keeps the distance from F1, so F3 becomes KeyCode::F1 + 2; both enums must number these
        // keys in sequence.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // the back button, as phones report it
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        default: return KeyCode::None;
    }
}

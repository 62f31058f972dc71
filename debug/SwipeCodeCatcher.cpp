/*
 * Watches the pointer for presses and releases, turns each press-release pair into a gesture and
 * keeps the latest ten. Update finds the edges by comparing the pointer with its state in the
 * previous frame, CatchCurrentSwype classifies the movement, and Record passes a full history on
 * to CompareCode, which toggles the cheat service on a match. Start must have set the minimum
 * distance before gestures can be told apart properly.
 */
#include "debug/SwipeCodeCatcher.h"

#include <algorithm>
#include <cmath>

#include "debug/CheatService.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Screen.h"

void SwipeCodeCatcher::Reflect(FieldVisitor& fields) { fields.Field("_codeSwypes", _codeSwypes, FieldFlags::Private); }

void SwipeCodeCatcher::Start() {
    if (_screen != nullptr) {
        _minSwypeDistance = static_cast<float>(MinSwypeDistanceFor(_screen->Width(), _screen->Height()));
    }
}

// Axes are tested in the order right, up, left, down, so a long diagonal takes the first that
// passes. With a minimum of 384, (400, 500) is Right, while (300, 300) is about 424 long yet
// passes on neither axis and gives no gesture.
std::optional<SwypeType> SwipeCodeCatcher::CatchCurrentSwype(Vector2 now, Vector2 start, float minSwypeDistance) {
    float dx = now.x - start.x;
    float dy = now.y - start.y;
    if (std::sqrt(dx * dx + dy * dy) < minSwypeDistance) {
        return SwypeType::Tap;
    }
    if (dx > minSwypeDistance) {
        return SwypeType::Right;
    }
    if (dy > minSwypeDistance) {
        return SwypeType::Up;
    }
    if (-dx > minSwypeDistance) {
        return SwypeType::Left;
    }
    if (-dy > minSwypeDistance) {
        return SwypeType::Down;
    }
    return std::nullopt;
}

bool SwipeCodeCatcher::IsPointerDown() const {
    return _input != nullptr && (_input->TouchCount() > 0 || _input->GetMouseButton(0));
}

Vector2 SwipeCodeCatcher::PointerPosition() const {
    if (_input == nullptr) {
        return {};
    }
    if (_input->TouchCount() > 0) {
        return _input->GetTouch(0).position;
    }
    // At release no touch is left, so the end point of a touch gesture is read from here too.
    return _input->MousePosition();
}

void SwipeCodeCatcher::Update() {
    bool down = IsPointerDown();
    if (down && !_lastPressedState) {
        _lastMousePosition = PointerPosition();
    } else if (!down && _lastPressedState) {
        if (std::optional<SwypeType> swype = CatchCurrentSwype(PointerPosition(), _lastMousePosition, _minSwypeDistance)) {
            Record(*swype);
        } else if (_swypes.size() == CODE_LENGTH) {
            CompareCode();
        }
    }
    _lastPressedState = down;
}

// The history slides by one gesture at a time, so stray gestures before the code do not spoil it.
void SwipeCodeCatcher::Record(SwypeType swype) {
    _swypes.push_back(swype);
    while (_swypes.size() > CODE_LENGTH) {
        _swypes.pop_front();
    }
    if (_swypes.size() == CODE_LENGTH) {
        CompareCode();
    }
}

void SwipeCodeCatcher::CompareCode() {
    // std::equal reads as many code entries as there are gestures, so the code's length must be
    // checked first; the reflected field may hold another length.
    if (_cheatService != nullptr && _codeSwypes.size() == CODE_LENGTH &&
        std::equal(_swypes.begin(), _swypes.end(), _codeSwypes.begin())) {
        _cheatService->Toggle();
    }
}

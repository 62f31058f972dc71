#pragma once
#include <array>
#include <set>
#include <vector>

#include "platform/engine/core/Vector2.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/input/Touch.h"

// What the player did this frame. Backends (the window, scripted steps, tests) feed it during the
// frame's input poll; components read it. Positions in pixels, origin at the bottom-left.
class Input {
public:
    static constexpr int MOUSE_BUTTONS = 3;

    int TouchCount() const { return static_cast<int>(_touches.size()); }
    const Touch& GetTouch(int index) const { return _touches.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& Touches() const { return _touches; }

    bool GetMouseButtonDown(int button) const { return Valid(button) && _pressed[Index(button)]; }
    bool GetMouseButton(int button) const { return Valid(button) && _held[Index(button)]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && _released[Index(button)]; }
    Vector2 MousePosition() const { return _mousePosition; }
    bool GetKeyDown(KeyCode key) const { return _keysDown.contains(key); }

    // Starts a new frame: presses and releases of the last frame are over.
    void BeginFrame() {
        _pressed.fill(false);
        _released.fill(false);
        _keysDown.clear();
        _touches.clear();
    }
    void SetMousePosition(Vector2 position) { _mousePosition = position; }
    void PressMouseButton(int button) {
        if (Valid(button)) {
            _pressed[Index(button)] = true;
            _held[Index(button)] = true;
        }
    }
    void ReleaseMouseButton(int button) {
        if (Valid(button)) {
            _released[Index(button)] = true;
            _held[Index(button)] = false;
        }
    }
    void PressKey(KeyCode key) { _keysDown.insert(key); }
    void AddTouch(const Touch& touch) { _touches.push_back(touch); }

private:
    static bool Valid(int button) { return button >= 0 && button < MOUSE_BUTTONS; }
    static std::size_t Index(int button) { return static_cast<std::size_t>(button); }

    std::vector<Touch> _touches;
    std::array<bool, MOUSE_BUTTONS> _pressed{};
    std::array<bool, MOUSE_BUTTONS> _held{};
    std::array<bool, MOUSE_BUTTONS> _released{};
    Vector2 _mousePosition;
    std::set<KeyCode> _keysDown;
};

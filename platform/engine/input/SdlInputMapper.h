#pragma once
#include <deque>
#include <optional>

#include <SDL2/SDL.h>

#include "platform/engine/core/Vector2.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/input/Touch.h"

class Input;

// Turns SDL's mouse, finger and key events into one frame of Input: the first finger with its
// phases, the mouse buttons and position, and keys pressed. Positions become output pixels with
// the origin at the bottom-left, also when the window is scaled for high DPI. A press and its
// release within one frame are reported in two frames, so no reader misses either.
class SdlInputMapper final {
public:
    // The window's size in points (as SDL reports pointer positions) and its output in pixels.
    void SetSpace(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    void BeginFrame(Input& input);
    void Handle(const SDL_Event& event, Input& input);
    void EndFrame(Input& input);

    static KeyCode ToKeyCode(SDL_Keycode key);

private:
    Vector2 FromWindowPoint(int x, int y) const;
    Vector2 FromFinger(float x, float y) const;
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    void QueueTouch(TouchPhase phase, Vector2 position);

    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    int _pixelWidth = 540;
    int _pixelHeight = 960;

    std::optional<SDL_FingerID> _trackedFinger;
    bool _fingerDown = false;
    Vector2 _lastTouchPosition;
    Vector2 _lastReportedPosition;
    std::deque<Touch> _touchPhases;  // at most one is reported per frame

    bool _pressedThisFrame[3] = {false, false, false};
    bool _releaseDeferred[3] = {false, false, false};
};

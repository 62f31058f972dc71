#pragma once
#include "platform/engine/core/IFrameListener.h"

class Input;

// Writes the first pointer's press, drag and release to the log, for testers and end-to-end tests:
// "Input - pointer down at (x, y)", "Input - pointer drag to (x, y)", "Input - pointer up at (x, y)".
class InputLogger final : public IFrameListener {
public:
    explicit InputLogger(const Input& input) : _input(input) {}
    void OnFramePhase(FramePhase phase) override;

private:
    const Input& _input;
    float _lastX = 0.0f;
    float _lastY = 0.0f;
};

#pragma once

enum class FramePhase { InputPoll, UiDispatch, Render, EndOfFrame };

// A subsystem outside the core that takes part in each frame at a fixed phase.
class IFrameListener {
public:
    virtual ~IFrameListener() = default;
    virtual void OnFramePhase(FramePhase phase) = 0;
};

#pragma once
#include <functional>

#include "platform/engine/core/Routine.h"

// Drives a callback over a fixed duration from a routine the caller starts on a component.
class Animate final {
public:
    // func(currTime, t): seconds elapsed and progress in [0, 1]. Never called in the starting
    // frame; the last call has t = 1 and the routine ends in that frame.
    using Step = std::function<void(float currTime, float t)>;

    // Game time: holds while the time scale is 0.
    static Routine DoScaledTime(float allTime, Step func);
    static Routine DoRealTime(float allTime, Step func);

private:
    static Routine Run(float allTime, Step func, bool realTime);
};

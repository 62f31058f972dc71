/*
 * Calls a step function once per frame until a duration has passed. The public entries differ just
 * in which frame delta the shared coroutine adds up.
 */
#include "util/tween/Animate.h"

#include <algorithm>

#include "platform/engine/core/Time.h"

namespace {

// Hands the running routine the frame clock it runs on, without waiting.
struct CurrentTime {
    const Time* time = nullptr;
    bool await_ready() const noexcept { return false; }
    // Returning false resumes the coroutine at once, with the clock already taken from its task.
    bool await_suspend(Routine::Handle handle) {
        time = routine_detail::TaskOf(handle).time;
        return false;
    }
    const Time* await_resume() const noexcept { return time; }
};

}  // namespace

Routine Animate::DoScaledTime(float allTime, Step func) { return Run(allTime, std::move(func), false); }

Routine Animate::DoRealTime(float allTime, Step func) { return Run(allTime, std::move(func), true); }

Routine Animate::Run(float allTime, Step func, bool realTime) {
    const Time* time = co_await CurrentTime{};
    float currTime = 0.0f;
    co_await NextFrame{};
    while (true) {
        currTime += realTime ? time->UnscaledDeltaTime() : time->DeltaTime();
        float t = allTime > 0.0f ? std::clamp(currTime / allTime, 0.0f, 1.0f) : 0.0f;
        if (func) {
            func(currTime, t);
        }
        // Tested after the callback so the final step is delivered: with allTime 1 and frames of
        // 0.4 s, the third call gets currTime 1.2 and t = 1.
        if (currTime >= allTime) {
            co_return;
        }
        co_await NextFrame{};
    }
}

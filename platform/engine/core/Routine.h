#pragma once
#include <exception>
#include <functional>
#include <utility>
#include "platform/engine/core/Coroutine.h"

class Time;

// What a suspended routine waits for; evaluated by the routine runner after Update.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Until, While };
    Kind kind = Kind::None;
    double target = 0.0;
    int frame = 0;  // the frame the wait began in; no wait ends in that same frame
    std::function<bool()> predicate;
};

// The part of a running routine that its awaitables see.
struct RoutineTaskState {
    std::coroutine_handle<> leaf;  // innermost routine of a chain of awaited routines
    RoutineWait wait;
    const Time* time = nullptr;
};

// A timed routine: a C++20 coroutine the runner resumes across frames. Parameters are taken by
// value; a lambda coroutine must not capture, as its captures die before the routine does.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineTaskState* task = nullptr;
        Handle continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle self) noexcept {
                    promise_type& promise = self.promise();
                    if (!promise.continuation) {
                        return std::noop_coroutine();
                    }
                    if (promise.task != nullptr) {
                        promise.task->leaf = promise.continuation;
                    }
                    return promise.continuation;
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine from a routine runs it at once and resumes the caller when it ends.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept {
        promise_type& promise = _handle.promise();
        promise.continuation = caller;
        promise.task = caller.promise().task;
        if (promise.task != nullptr) {
            promise.task->leaf = _handle;
        }
        return _handle;
    }
    void await_resume() const {
        if (_handle && _handle.promise().exception) {
            std::rethrow_exception(_handle.promise().exception);
        }
    }

private:
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }

    Handle _handle;
};

namespace routine_detail {
RoutineTaskState& TaskOf(Routine::Handle handle);
void BeginWait(Routine::Handle handle, RoutineWait::Kind kind, double seconds);
}  // namespace routine_detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const { routine_detail::BeginWait(handle, RoutineWait::Kind::NextFrame, 0.0); }
    void await_resume() const noexcept {}
};

// Waits in game time, so a time scale of 0 holds it.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const { routine_detail::BeginWait(handle, RoutineWait::Kind::GameTime, seconds); }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const { routine_detail::BeginWait(handle, RoutineWait::Kind::RealTime, seconds); }
    void await_resume() const noexcept {}
};

// Checked at once, then once a frame after Update.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle handle) const {
        routine_detail::BeginWait(handle, RoutineWait::Kind::Until, 0.0);
        routine_detail::TaskOf(handle).wait.predicate = predicate;
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle handle) const {
        routine_detail::BeginWait(handle, RoutineWait::Kind::While, 0.0);
        routine_detail::TaskOf(handle).wait.predicate = predicate;
    }
    void await_resume() const noexcept {}
};

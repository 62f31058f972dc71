/*
 * Hands one value or one exception from the code that produces it to whoever waits for it. Copies
 * share a single State, so the producer can set the result on one copy while readers hold others.
 * The finished flag is set once, under the mutex; threads block on the condition variable until
 * then, and routines suspend on a WaitUntil that tests the same flag.
 */
#pragma once
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/engine/core/Routine.h"

// The result of work done elsewhere: awaited from a routine (`co_await result`) or waited for
// like a future from another thread. Waiting for it on the thread that must do the work blocks
// forever; await it from a routine instead.
template <class T>
class AsyncResult {
public:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable done;
        std::optional<T> value;
        std::exception_ptr failure;
        bool finished = false;
    };

    AsyncResult() : _state(std::make_shared<State>()) {}
    explicit AsyncResult(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsDone() const {
        std::lock_guard lock(_state->mutex);
        return _state->finished;
    }
    bool IsFailed() const {
        std::lock_guard lock(_state->mutex);
        return _state->finished && _state->failure != nullptr;
    }
    std::exception_ptr Failure() const {
        std::lock_guard lock(_state->mutex);
        return _state->failure;
    }
    void Wait() const {
        std::unique_lock lock(_state->mutex);
        _state->done.wait(lock, [this] { return _state->finished; });
    }
    // Rethrows the failure.
    T Get() const {
        Wait();
        // Wait has released the mutex by now, which does no harm because `finished` does not go
        // back to false.
        std::lock_guard lock(_state->mutex);
        if (_state->failure) {
            std::rethrow_exception(_state->failure);
        }
        // Returns a copy, so several readers can each call Get.
        return *_state->value;
    }

    bool await_ready() const { return IsDone(); }
    void await_suspend(Routine::Handle handle) const {
        // The predicate keeps the State alive itself, so it does not depend on this AsyncResult
        // still existing.
        WaitUntil wait{[state = _state] {
            std::lock_guard lock(state->mutex);
            return state->finished;
        }};
        wait.await_suspend(handle);
    }
    T await_resume() const { return Get(); }

    void SetValue(T value) const {
        {
            std::lock_guard lock(_state->mutex);
            // The first outcome stands; a later value or failure is dropped.
            if (_state->finished) {
                return;
            }
            _state->value = std::move(value);
            _state->finished = true;
        }
        // Notifying after the lock is released lets a woken thread take the mutex at once.
        _state->done.notify_all();
    }
    void SetFailure(std::exception_ptr failure) const {
        {
            std::lock_guard lock(_state->mutex);
            if (_state->finished) {
                return;
            }
            _state->failure = std::move(failure);
            _state->finished = true;
        }
        _state->done.notify_all();
    }

private:
    std::shared_ptr<State> _state;
};

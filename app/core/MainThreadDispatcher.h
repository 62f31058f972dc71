#pragma once
#include <cstddef>
#include <functional>

#include "app/core/IMainThreadExecutor.h"
#include "platform/engine/core/AsyncResult.h"
#include "platform/engine/core/Component.h"

// Runs work queued from any thread on the main thread, in its own Update. The queue belongs to
// the class: it exists before any dispatcher and is shared by all of them.
class MainThreadDispatcher final : public Component, public IMainThreadExecutor {
    COMPONENT(MainThreadDispatcher, Component)

public:
    // An action that keeps queueing itself cannot hold a frame longer than this many rounds.
    static constexpr int MAX_DRAIN_ROUNDS = 64;

    void ExecuteInMainThread(std::function<void()> action) override { Enqueue(std::move(action)); }
    // Starts the routine on the dispatcher's object; it continues on later frames there.
    static void Enqueue(Routine routine);
    // Runs the action inside a routine that then waits one frame.
    static void Enqueue(std::function<void()> action);
    // Completes with true once the action ran, or fails with what it threw.
    static AsyncResult<bool> EnqueueAsync(std::function<void()> action);
    static std::size_t PendingCount();

protected:
    void Update() override;

private:
    static Routine RunAction(std::function<void()> action);
};

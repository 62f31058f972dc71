#include "app/core/MainThreadDispatcher.h"

#include <mutex>
#include <variant>
#include <vector>

namespace {

using Work = std::variant<std::function<void()>, Routine>;

// Lock discipline: the lock guards only the list. The drain swaps the list out and runs it
// unlocked, so a thread that posts never waits for the frame's work and no wait cycle can form.
// A vector, not a deque: an empty one owns no storage, so a frame with nothing posted allocates nothing.
struct ExecutionQueue {
    std::mutex mutex;
    std::vector<Work> pending;
};

ExecutionQueue& Queue() {
    static ExecutionQueue queue;
    return queue;
}

void Post(Work work) {
    ExecutionQueue& queue = Queue();
    std::lock_guard lock(queue.mutex);
    queue.pending.push_back(std::move(work));
}

}  // namespace

void MainThreadDispatcher::Enqueue(Routine routine) { Post(std::move(routine)); }

void MainThreadDispatcher::Enqueue(std::function<void()> action) { Post(std::move(action)); }

AsyncResult<bool> MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    AsyncResult<bool> result;
    Enqueue([action = std::move(action), result] {
        try {
            action();
        } catch (...) {
            result.SetFailure(std::current_exception());
            return;
        }
        result.SetValue(true);
    });
    return result;
}

std::size_t MainThreadDispatcher::PendingCount() {
    ExecutionQueue& queue = Queue();
    std::lock_guard lock(queue.mutex);
    return queue.pending.size();
}

Routine MainThreadDispatcher::RunAction(std::function<void()> action) {
    action();
    co_await NextFrame{};
}

void MainThreadDispatcher::Update() {
    ExecutionQueue& queue = Queue();
    // Work posted while a round runs goes into the next round, after everything posted before it.
    for (int round = 0; round < MAX_DRAIN_ROUNDS; ++round) {
        std::vector<Work> batch;
        {
            std::lock_guard lock(queue.mutex);
            batch.swap(queue.pending);
        }
        if (batch.empty()) {
            return;
        }
        for (Work& work : batch) {
            if (auto* action = std::get_if<std::function<void()>>(&work)) {
                StartCoroutine(RunAction(std::move(*action)));
            } else {
                StartCoroutine(std::move(std::get<Routine>(work)));
            }
        }
    }
}

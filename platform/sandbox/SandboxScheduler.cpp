/*
 * Runs posted callbacks in order of due time, either on its own worker thread or inside Advance on
 * the caller's thread. Post stamps a task with the current time plus its delay and puts it in a
 * queue whose top is the earliest. The worker sleeps on _wake until something is due and signals
 * _drained when nothing is, which is what Advance waits for. The queue, the manual clock and the
 * flags sit behind _mutex, which is released while a task runs so that the task can post again.
 */
#include "platform/sandbox/SandboxScheduler.h"

#include <chrono>
#include <exception>

#include "platform/engine/core/Log.h"

SandboxScheduler::SandboxScheduler(std::string name, Timing timing, Threading threading)
    : _name(std::move(name)),
      _timing(timing),
      // Real time needs someone to wait for it: that is the worker.
      _threading(timing == Timing::RealTime ? Threading::Worker : threading),
      _start(std::chrono::steady_clock::now()) {
    if (_threading == Threading::Worker) {
        _worker = std::thread([this] { WorkerLoop(); });
    }
}

SandboxScheduler::~SandboxScheduler() { Stop(); }

void SandboxScheduler::Stop() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, so the worker cannot read the old flag, miss the wake and then sleep
        // for good.
        _stopping = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) {
        _worker.join();
    }
    decltype(_tasks) dropped;
    {
        std::lock_guard lock(_mutex);
        dropped.swap(_tasks);
    }
    // `dropped` is freed unlocked: what a task holds may post as it goes.
}

double SandboxScheduler::NowLocked() const {
    if (_timing == Timing::Manual) {
        return _manualNow;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

double SandboxScheduler::Now() const {
    std::lock_guard lock(_mutex);
    return NowLocked();
}

std::size_t SandboxScheduler::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _tasks.size();
}

bool SandboxScheduler::HasDueTaskLocked() const { return !_tasks.empty() && _tasks.top().due <= NowLocked(); }

void SandboxScheduler::Post(double delaySeconds, std::function<void()> task) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) {
            return;
        }
        double delay = delaySeconds > 0.0 ? delaySeconds : 0.0;
        _tasks.push(Task{NowLocked() + delay, _nextSequence++, std::move(task)});
    }
    _wake.notify_all();
}

void SandboxScheduler::Advance(double seconds) {
    if (_timing != Timing::Manual) {
        return;
    }
    if (_threading == Threading::Inline) {
        {
            std::lock_guard lock(_mutex);
            // The clock jumps before tasks run: Advance(2) from 0 sets 2, so a task due at 1 that
            // posts a delay of 0.5 lands at 2.5 and waits for a later call.
            _manualNow += seconds > 0.0 ? seconds : 0.0;
        }
        RunDueInline();
        return;
    }
    std::unique_lock lock(_mutex);
    _manualNow += seconds > 0.0 ? seconds : 0.0;
    _wake.notify_all();
    // _running matters because a task leaves the queue before it runs, so an empty queue alone
    // does not mean it has finished.
    _drained.wait(lock, [this] { return _stopping || (!_running && !HasDueTaskLocked()); });
}

void SandboxScheduler::RunDueInline() {
    for (;;) {
        Task task;
        {
            std::lock_guard lock(_mutex);
            if (!HasDueTaskLocked()) {
                return;
            }
            task = _tasks.top();
            _tasks.pop();
        }
        RunTask(task);
    }
}

void SandboxScheduler::WorkerLoop() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        if (!HasDueTaskLocked()) {
            _drained.notify_all();
            if (_timing == Timing::RealTime && !_tasks.empty()) {
                auto due = _start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(_tasks.top().due));
                // A new task or a stop also ends this wait; the loop then looks again.
                _wake.wait_until(lock, due);
            } else {
                _wake.wait(lock);
            }
            continue;
        }
        Task task = _tasks.top();
        _tasks.pop();
        _running = true;
        lock.unlock();
        RunTask(task);
        lock.lock();
        _running = false;
    }
    _drained.notify_all();
}

void SandboxScheduler::RunTask(Task& task) {
    try {
        task.run();
    } catch (const std::exception& error) {
        Log::Error("Sandbox " + _name + ": a report failed: " + error.what());
    }
}

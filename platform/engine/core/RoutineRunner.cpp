/*
 * Drives coroutines across frames. Start takes over a routine's frame, wraps it in a task and runs
 * it to its first wait; BeginWait, called by the awaitables, records in the task what the
 * innermost routine waits for; Tick resumes the tasks whose wait is over. Stopping a routine only
 * sets a flag, and Sweep, run by Tick and Clear, later destroys the frames.
 */
#include "platform/engine/core/RoutineRunner.h"

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Time.h"

namespace routine_detail {

// The task pointer is set by Start, or copied from the caller when a routine is awaited; it must
// be set before any wait begins.
RoutineTaskState& TaskOf(Routine::Handle handle) { return *handle.promise().task; }

void BeginWait(Routine::Handle handle, RoutineWait::Kind kind, double seconds) {
    RoutineTaskState& task = TaskOf(handle);
    // Resume continues the leaf, so a nested routine carries on from its own wait rather than from
    // the root's.
    task.leaf = handle;
    task.wait = RoutineWait{};
    task.wait.kind = kind;
    task.wait.frame = task.time->FrameCount();
    if (kind == RoutineWait::Kind::GameTime) {
        // At time 10.0 a wait of 0.5 gets the target 10.5, and the first later frame at or past it
        // resumes the routine.
        task.wait.target = task.time->PreciseTime() + seconds;
    } else if (kind == RoutineWait::Kind::RealTime) {
        task.wait.target = task.time->PreciseRealtime() + seconds;
    }
}

}  // namespace routine_detail

RoutineRunner::~RoutineRunner() {
    // Only the root belongs to the task; an awaited routine is destroyed by the Routine object
    // that owns it.
    for (auto& task : _tasks) {
        task->root.destroy();
    }
}

RoutineHandle RoutineRunner::Start(Routine routine, const Component& host) {
    if (!routine.IsValid()) {
        return {};
    }
    auto task = std::make_unique<Task>();
    task->id = _nextId++;
    task->host = &host;
    task->time = &_time;
    // Release empties the Routine, so its destructor leaves the frame alone and the task now has
    // to destroy it.
    task->root = routine.Release();
    task->leaf = task->root;
    task->root.promise().task = task.get();
    // Resume may start further routines and make _tasks reallocate; the reference stays good
    // because each task lives in its own allocation.
    Task& started = *task;
    _tasks.push_back(std::move(task));
    Resume(started);
    return {started.id};
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& task : _tasks) {
        if (task->id == handle.id) {
            // Only flagged, because a routine may stop itself and its frame must not be destroyed
            // while it runs.
            task->stopped = true;
            return;
        }
    }
}

void RoutineRunner::StopAll(const Component& host) {
    for (auto& task : _tasks) {
        if (task->host == &host) {
            task->stopped = true;
        }
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (const auto& task : _tasks) {
        if (task->id == handle.id) {
            return !task->stopped && !task->root.done();
        }
    }
    // A finished routine that was already swept is no longer listed and also reads as not running.
    return false;
}

std::size_t RoutineRunner::RunningCount() const {
    std::size_t count = 0;
    for (const auto& task : _tasks) {
        count += (!task->stopped && !task->root.done()) ? 1 : 0;
    }
    return count;
}

void RoutineRunner::Clear() {
    for (auto& task : _tasks) {
        task->stopped = true;
    }
    Sweep();
}

void RoutineRunner::Tick() {
    // Routines started during this pass already ran their first step; they wait for the next frame.
    std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        Task& task = *_tasks[i];
        if (task.stopped || task.root.done()) {
            continue;
        }
        bool due = false;
        try {
            due = IsDue(task);
        } catch (...) {
            // A throwing wait condition ends its routine like a throwing step would.
            task.root.promise().exception = std::current_exception();
            // Must come before the stopped flag is set, as ReportFailure names the host only for a
            // task that is not stopped.
            ReportFailure(task);
            task.stopped = true;
        }
        if (due) {
            Resume(task);
        }
    }
    Sweep();
}

bool RoutineRunner::IsDue(const Task& task) const {
    const RoutineWait& wait = task.wait;
    int frame = _time.FrameCount();
    switch (wait.kind) {
        // A routine that suspended without recording a wait is resumed at the next Tick.
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::NextFrame: return frame > wait.frame;
        case RoutineWait::Kind::GameTime: return frame > wait.frame && _time.PreciseTime() >= wait.target;
        case RoutineWait::Kind::RealTime: return frame > wait.frame && _time.PreciseRealtime() >= wait.target;
        case RoutineWait::Kind::Until: return frame > wait.frame && wait.predicate();
        case RoutineWait::Kind::While: return frame > wait.frame && !wait.predicate();
    }
    return false;
}

void RoutineRunner::Resume(Task& task) {
    // Cleared before resuming, because the routine records its next wait inside resume() and a
    // later reset would erase it.
    task.wait = RoutineWait{};
    // Keeps Sweep from destroying this frame if the routine's own code triggers a sweep while it
    // is still executing.
    task.running = true;
    task.leaf.resume();
    task.running = false;
    // A nested routine's exception is rethrown in its caller on resumption, so only one that
    // escapes the root is reported here.
    if (task.root.done() && task.root.promise().exception) {
        ReportFailure(task);
    }
}

void RoutineRunner::ReportFailure(const Task& task) const {
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(task.root.promise().exception);
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    // The host is dereferenced only for a task that is not stopped, so a component's routines must
    // be stopped before it is freed.
    std::string where = task.stopped ? std::string("a stopped host")
                                     : std::string(task.host->TypeName()) + " on " + task.host->GetSceneObject().Name();
    Log::Error("Routine of " + where + " ended by an exception: " + what);
}

void RoutineRunner::Sweep() {
    // Compacted in place and the finished list's storage kept: a frame where no routine ends
    // allocates nothing. A sweep started by a frame's destructor gets a list of its own.
    std::vector<std::unique_ptr<Task>> finished = std::move(_finished);
    finished.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _tasks.size(); ++i) {
        std::unique_ptr<Task>& task = _tasks[i];
        if (!task->running && (task->stopped || task->root.done())) {
            finished.push_back(std::move(task));
        } else {
            if (kept != i) {
                _tasks[kept] = std::move(task);
            }
            ++kept;
        }
    }
    _tasks.erase(_tasks.begin() + static_cast<std::ptrdiff_t>(kept), _tasks.end());
    // Frames are destroyed after the list is settled: their destructors may start or stop routines.
    for (auto& task : finished) {
        task->root.destroy();
    }
    finished.clear();
    _finished = std::move(finished);
}

#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/Routine.h"
#include "platform/engine/core/RoutineHandle.h"

class Component;
class Time;

// Runs routines: the first step at Start, later steps after Update once their wait is over, in the
// order the routines were started.
class RoutineRunner final {
public:
    explicit RoutineRunner(const Time& time) : _time(time) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    RoutineHandle Start(Routine routine, const Component& host);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& host);
    bool IsRunning(RoutineHandle handle) const;
    void Tick();
    // Ends every routine without resuming it.
    void Clear();
    std::size_t RunningCount() const;

private:
    struct Task : RoutineTaskState {
        std::uint64_t id = 0;
        const Component* host = nullptr;
        Routine::Handle root;
        bool stopped = false;
        bool running = false;
    };

    bool IsDue(const Task& task) const;
    void Resume(Task& task);
    void ReportFailure(const Task& task) const;
    void Sweep();

    const Time& _time;
    std::vector<std::unique_ptr<Task>> _tasks;
    std::vector<std::unique_ptr<Task>> _finished;  // storage reused by Sweep
    std::uint64_t _nextId = 1;
};

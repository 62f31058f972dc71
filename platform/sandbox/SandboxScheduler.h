#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

// The thread an SDK stand-in reports on. Calls into the SDK return at once; their reports are
// tasks posted here with a delay and run later, on the SDK's own worker thread as a real SDK's
// would, or on the caller's thread for single-threaded tests. Time is real, or manual: a manual
// timeline moves only when Advance is called, which makes runs repeat exactly.
class SandboxScheduler final {
public:
    enum class Timing { RealTime, Manual };
    enum class Threading { Worker, Inline };

    SandboxScheduler(std::string name, Timing timing, Threading threading);
    SandboxScheduler(const SandboxScheduler&) = delete;
    SandboxScheduler& operator=(const SandboxScheduler&) = delete;
    // Stops; see Stop.
    ~SandboxScheduler();

    const std::string& Name() const { return _name; }
    Timing GetTiming() const { return _timing; }
    // From any thread, tasks included; equal due times run in posting order. Dropped once stopped.
    void Post(double delaySeconds, std::function<void()> task);
    // For good: waits for a task that is running, joins the worker and drops every task not yet
    // run, those posted later too, as a process's SDK threads die with it.
    void Stop();
    // Manual timing only: moves the timeline on and returns once every task due by then ran,
    // those posted meanwhile included.
    void Advance(double seconds);
    // Seconds on this scheduler's timeline since it was made.
    double Now() const;
    std::size_t PendingCount() const;
    bool IsWorkerThread() const { return std::this_thread::get_id() == _worker.get_id(); }

private:
    struct Task {
        double due;
        std::uint64_t sequence;
        std::function<void()> run;
        bool operator>(const Task& other) const { return due != other.due ? due > other.due : sequence > other.sequence; }
    };

    double NowLocked() const;
    bool HasDueTaskLocked() const;
    void WorkerLoop();
    void RunDueInline();
    // Runs `task` outside the lock; an exception is logged and ends that task only.
    void RunTask(Task& task);

    std::string _name;
    Timing _timing;
    Threading _threading;
    mutable std::mutex _mutex;
    std::condition_variable _wake;     // the worker: a task arrived, time moved, or stop
    std::condition_variable _drained;  // Advance: nothing due is left and nothing runs
    std::priority_queue<Task, std::vector<Task>, std::greater<>> _tasks;
    std::uint64_t _nextSequence = 0;
    double _manualNow = 0.0;
    std::chrono::steady_clock::time_point _start;
    bool _running = false;
    bool _stopping = false;
    std::thread _worker;
};

#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few threads that share one job split into parts (bands of a frame's rows, say): Run hands
// out the parts to whoever is free, the calling thread among them, and returns once every part is
// done. Where there are no threads (a web build without them) the caller does every part.
class BandWorkers final {
public:
    static constexpr int MAX_THREADS = 3;

    explicit BandWorkers(int threads = DefaultThreads());
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;
    ~BandWorkers();

    // Threads working besides the caller.
    int Threads() const { return static_cast<int>(_threads.size()); }
    // Calls part(0) ... part(parts - 1), each once, in any order and on any of the threads.
    void Run(int parts, const std::function<void(int)>& part);

private:
    static int DefaultThreads();
    void Work();
    // Does parts while any are left; true when it did the last one to finish.
    bool TakeParts(std::unique_lock<std::mutex>& lock);

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    const std::function<void(int)>* _part = nullptr;
    int _next = 0;
    int _parts = 0;
    int _unfinished = 0;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

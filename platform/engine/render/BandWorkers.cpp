/*
 * Run publishes a job under the mutex and wakes the threads; they and the caller claim part
 * numbers in TakeParts until none are left. Run then waits until the unfinished count is zero, so
 * the caller's function outlives its use. The job fields hold one job at a time, so calls to Run
 * must not overlap or nest.
 */
#include "platform/engine/render/BandWorkers.h"

#include <algorithm>

int BandWorkers::DefaultThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    // 8 cores give 3 threads, 4 give 1; an unknown count of 0 gives -1, raised to 0.
    return std::clamp(cores / 2 - 1, 0, MAX_THREADS);
#endif
}

BandWorkers::BandWorkers(int threads) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    threads = 0;
#endif
    for (int i = 0; i < std::clamp(threads, 0, MAX_THREADS); ++i) {
        _threads.emplace_back([this] { Work(); });
    }
}

BandWorkers::~BandWorkers() {
    {
        // Set under the mutex, so a worker about to sleep cannot miss the wake-up.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) {
        thread.join();
    }
}

void BandWorkers::Run(int parts, const std::function<void(int)>& part) {
    if (parts <= 0) {
        return;
    }
    if (_threads.empty() || parts == 1) {
        for (int i = 0; i < parts; ++i) {
            part(i);
        }
        return;
    }
    std::unique_lock lock(_mutex);
    _part = &part;
    _next = 0;
    _parts = parts;
    _unfinished = parts;
    _wake.notify_all();
    TakeParts(lock);
    _finished.wait(lock, [this] { return _unfinished == 0; });
    _part = nullptr;
    _parts = 0;
}

bool BandWorkers::TakeParts(std::unique_lock<std::mutex>& lock) {
    bool last = false;
    while (_next < _parts) {
        // Claimed under the lock, so no part is done twice; the lock is let go only while the part
        // runs.
        int index = _next++;
        const std::function<void(int)>& part = *_part;
        lock.unlock();
        part(index);
        lock.lock();
        last = --_unfinished == 0;
    }
    return last;
}

void BandWorkers::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || _next < _parts; });
        if (_stopping) {
            return;
        }
        if (TakeParts(lock)) {
            _finished.notify_one();
        }
    }
}

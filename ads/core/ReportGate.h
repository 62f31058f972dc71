#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

// Lets SDK threads call into an ad unit only while it lives. A report runs inside the gate; Close,
// on the main thread as the unit goes, waits for a report that is inside and turns away the
// rest, so a report never reaches a unit that is being destroyed. Reports only hand work over to
// the main thread, so Close never waits long and never waits for the main thread itself.
class ReportGate final {
public:
    template <class Report>
    bool Run(Report&& report) {
        {
            std::lock_guard lock(_mutex);
            if (_closed) {
                return false;
            }
            ++_inside;
        }
        struct Leave {
            ReportGate& gate;
            ~Leave() {
                std::lock_guard lock(gate._mutex);
                --gate._inside;
                gate._left.notify_all();
            }
        } leave{*this};
        std::forward<Report>(report)();
        return true;
    }

    void Close() {
        std::unique_lock lock(_mutex);
        _closed = true;
        _left.wait(lock, [this] { return _inside == 0; });
    }

    bool IsOpen() const {
        std::lock_guard lock(_mutex);
        return !_closed;
    }

private:
    mutable std::mutex _mutex;
    std::condition_variable _left;
    int _inside = 0;
    bool _closed = false;
};

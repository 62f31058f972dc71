#pragma once
#include <chrono>
#include <thread>

namespace dressup_test {

// Waits for another thread to bring about `condition`, checking it again at each yield; the bound
// only keeps a broken build from hanging, so reaching it is a failure (false).
template <class Condition>
bool Eventually(Condition condition, std::chrono::seconds bound = std::chrono::seconds(20)) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

}  // namespace dressup_test

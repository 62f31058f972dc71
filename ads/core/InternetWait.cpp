/*
 * Polls reachability in a coroutine and runs the continuation, without suspending first when a
 * connection exists or no service was given.
 */
#include "ads/core/InternetWait.h"

#include "platform/engine/services/IReachability.h"

Routine InternetWait::CorWaitForInternet(const IReachability* reachability, std::function<void()> continuation) {
    while (reachability != nullptr && reachability->InternetReachability() == NetworkReachability::NotReachable) {
        co_await WaitForSecondsRealtime{CHECK_INTERVAL_SECONDS};
    }
    if (continuation) {
        continuation();
    }
}

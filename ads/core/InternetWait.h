#pragma once
#include <functional>

#include "platform/engine/core/Routine.h"

class IReachability;

// The network sources' wait for the internet: checks at once and then every half second of real
// time; once reachable, by any means, runs `continuation`. Without a reachability service the
// device counts as online.
struct InternetWait {
    static constexpr double CHECK_INTERVAL_SECONDS = 0.5;

    static Routine CorWaitForInternet(const IReachability* reachability, std::function<void()> continuation);
};

#pragma once
#include "platform/engine/services/NetworkReachability.h"

// Whether the internet looks reachable, and how; a hint for choosing what to load, not a promise.
class IReachability {
public:
    virtual ~IReachability() = default;
    virtual NetworkReachability InternetReachability() const = 0;
};

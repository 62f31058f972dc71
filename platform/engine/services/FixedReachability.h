#pragma once
#include <atomic>

#include "platform/engine/services/IReachability.h"

// Answers whatever it was last set to; for tests of code that asks about the network.
class FixedReachability final : public IReachability {
public:
    explicit FixedReachability(NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork) : _value(value) {}

    NetworkReachability InternetReachability() const override { return _value.load(); }
    void Set(NetworkReachability value) { _value.store(value); }

private:
    std::atomic<NetworkReachability> _value;
};

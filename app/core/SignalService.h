/*
 * Answers whether the internet is reachable by asking the platform service anew at each call, so
 * no answer is cached.
 */
#pragma once
#include "app/core/ISignalService.h"
#include "platform/engine/services/IReachability.h"

class SignalService final : public ISignalService {
public:
    void Construct(IReachability& reachability) { _reachability = &reachability; }
    bool IsSignalExists() const override {
        // Before Construct the pointer is null and the answer is false, the same as with no
        // network.
        return _reachability != nullptr && _reachability->InternetReachability() != NetworkReachability::NotReachable;
    }

private:
    IReachability* _reachability = nullptr;  // a platform service; outlives the container
};

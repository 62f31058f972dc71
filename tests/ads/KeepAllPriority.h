#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "ads/core/IRemotePriorityProcess.h"

namespace dressup_test {

// A priority decision made at once, with no download: every source stays, in the order given.
class KeepAllPriority final : public IRemotePriorityProcess {
public:
    RoutineHandle Process(std::vector<IAdsImplementation*> all, Component&, std::function<void()>,
                          std::function<void(RemotePriorityResult)> onFinish) const override {
        RemotePriorityResult result;
        result.used = std::move(all);
        result.applied = true;
        onFinish(std::move(result));
        return {};
    }
};

}  // namespace dressup_test

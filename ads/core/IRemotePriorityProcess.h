#pragma once
#include <functional>
#include <vector>

#include "ads/core/RemotePriorityResult.h"
#include "platform/engine/core/RoutineHandle.h"

class Component;
class IAdsImplementation;

// Sorts the real sources into used (in the priority file's order) and removed, across frames on
// `corPlayer`. `onTimeOut` runs at most once when the download is slow; `onFinish` once at the end.
class IRemotePriorityProcess {
public:
    virtual ~IRemotePriorityProcess() = default;
    virtual RoutineHandle Process(std::vector<IAdsImplementation*> all, Component& corPlayer, std::function<void()> onTimeOut,
                                  std::function<void(RemotePriorityResult result)> onFinish) const = 0;
};

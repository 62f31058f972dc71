#pragma once
#include <functional>
#include <vector>

class Component;
class IAdsImplementation;

// Sorts the real sources into used (in the priority file's order) and removed, across frames on
// `corPlayer`. `onTimeOut` runs at most once when the download is slow; `onFinish` once at the end.
class IRemotePriorityProcess {
public:
    virtual ~IRemotePriorityProcess() = default;
    virtual void Process(std::vector<IAdsImplementation*> all, std::vector<IAdsImplementation*>& used,
                         std::vector<IAdsImplementation*>& removed, Component& corPlayer, std::function<void()> onTimeOut,
                         std::function<void()> onFinish) = 0;
};

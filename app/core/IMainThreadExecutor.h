#pragma once
#include <functional>

// Hands work from any thread to the main thread, to run at the start of a later frame.
class IMainThreadExecutor {
public:
    virtual ~IMainThreadExecutor() = default;
    virtual void ExecuteInMainThread(std::function<void()> action) = 0;
};

#pragma once
#include <vector>

class IAdsImplementation;

// Every implementation built for the current store, in build order, used or not.
class IAdsDebugInfo {
public:
    virtual ~IAdsDebugInfo() = default;
    virtual const std::vector<IAdsImplementation*>& Implementations() const = 0;
};

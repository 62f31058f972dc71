#pragma once
#include <vector>

class IAdsImplementation;

// What the remote priority process decided. When no file could be had, `applied` is false and
// both lists are empty: no real source is used in this run.
struct RemotePriorityResult {
    std::vector<IAdsImplementation*> used;     // sorted by the file, most preferred first
    std::vector<IAdsImplementation*> removed;  // not named by the file
    bool applied = false;
};

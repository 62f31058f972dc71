#pragma once
#include <cstdint>

// Names one started routine for StopCoroutine; 0 names none.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

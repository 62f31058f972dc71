#pragma once
#include <cstdint>

// Class-wide initialisation state of one ad network's SDK.
enum class InitState : std::int32_t { NotStarted = 0, Started = 1, Finished = 2 };

#pragma once
#include <cstdint>

// Which configuration server an address is wanted for.
enum class ServerId : std::int32_t { Prod = 0, Alpha = 1 };

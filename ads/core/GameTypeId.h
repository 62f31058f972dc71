#pragma once
#include <cstdint>

// The family of games a build belongs to; it picks the remote priority file.
enum class GameTypeId : std::int32_t { DressUp = 0, Quest = 1 };

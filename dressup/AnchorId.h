#pragma once
#include <cstdint>

#include "platform/engine/core/EnumTraits.h"

// One of nine points of a view: corners, edge midpoints and the centre.
enum class AnchorId : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

template <>
struct EnumTraits<AnchorId> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {
        {"TopLeft", 0},     {"TopCenter", 1},  {"TopRight", 2},     {"MiddleLeft", 3}, {"MiddleCenter", 4},
        {"MiddleRight", 5}, {"BottomLeft", 6}, {"BottomCenter", 7}, {"BottomRight", 8}};
};

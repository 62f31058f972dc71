/*
 * Names nine banner positions, three columns in each of three rows, and repeats them as name and
 * number pairs for EnumTraits.
 */
#pragma once
#include <cstdint>

#include "platform/engine/core/EnumTraits.h"

/* The rows run top, bottom, center, so the numbers do not follow screen order. */
enum class BannerPos : std::int32_t {
    TOP_LEFT = 0,
    TOP_CENTER = 1,
    TOP_RIGHT = 2,
    BOTTOM_LEFT = 3,
    BOTTOM_CENTER = 4,
    BOTTOM_RIGHT = 5,
    CENTER_LEFT = 6,
    CENTER_CENTER = 7,
    CENTER_RIGHT = 8,
};

template <>
struct EnumTraits<BannerPos> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {
        {"TOP_LEFT", 0},     {"TOP_CENTER", 1},  {"TOP_RIGHT", 2},     {"BOTTOM_LEFT", 3},  {"BOTTOM_CENTER", 4},
        {"BOTTOM_RIGHT", 5}, {"CENTER_LEFT", 6}, {"CENTER_CENTER", 7}, {"CENTER_RIGHT", 8},
    };
};

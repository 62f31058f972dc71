/*
 * Screen orientations with fixed 32-bit values, and the table that pairs each with its name.
 */
#pragma once
#include <cstdint>

#include "platform/engine/core/EnumTraits.h"

enum class ScreenOrientation : std::int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

template <>
struct EnumTraits<ScreenOrientation> {
    /* Kept in step with the enum by hand: a new member needs its name and number here too. */
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {
        {"Unknown", 0},       {"Portrait", 1},       {"PortraitUpsideDown", 2},
        {"LandscapeLeft", 3}, {"LandscapeRight", 4}, {"AutoRotation", 5}};
};

/*
 * Numbers the banner positions and gives them names through EnumTraits; the table repeats the
 * numbers by hand, so a changed enumerator must be changed in both places.
 */
#pragma once
#include <cstdint>

#include "platform/engine/core/EnumTraits.h"

namespace GoogleMobileAds {

// Where a banner view sits on the screen.
enum class AdPosition : std::int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

}  // namespace GoogleMobileAds

template <>
struct EnumTraits<GoogleMobileAds::AdPosition> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {
        {"Top", 0}, {"Bottom", 1}, {"TopLeft", 2}, {"TopRight", 3}, {"BottomLeft", 4}, {"BottomRight", 5}, {"Center", 6}};
};

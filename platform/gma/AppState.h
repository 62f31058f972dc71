/*
 * Names the two app states for EnumTraits; the numbers in its table must stay equal to the
 * enumerators.
 */
#pragma once
#include <cstdint>

#include "platform/engine/core/EnumTraits.h"

namespace GoogleMobileAds {

enum class AppState : std::int32_t { Background = 0, Foreground = 1 };

}  // namespace GoogleMobileAds

template <>
struct EnumTraits<GoogleMobileAds::AppState> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {{"Background", 0}, {"Foreground", 1}};
};

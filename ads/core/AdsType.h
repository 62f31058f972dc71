/*
 * Pairs each ad kind with a number and, through EnumTraits, a name; a new kind belongs in both
 * lists with the same number.
 */
#pragma once
#include <cstdint>

#include "platform/engine/core/EnumTraits.h"

// The kind of an ad.
enum class AdsType : std::uint8_t {
    Unknown = 0,
    Banner = 1,
    Interstitial = 2,
    Reward = 3,
    RewardedInterstitial = 4,
    AppOpen = 5,
};

template <>
struct EnumTraits<AdsType> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {
        {"Unknown", 0}, {"Banner", 1}, {"Interstitial", 2}, {"Reward", 3}, {"RewardedInterstitial", 4}, {"AppOpen", 5}};
};

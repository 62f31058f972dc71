/*
 * Numbers the notifications the page can send and pairs each number with its text name. The page
 * may use either form, so both are part of the protocol and have to stay stable.
 */
#pragma once
#include <cstdint>

#include "platform/engine/core/EnumTraits.h"

// Notifications from the hosting page to the game.
enum class ExternalRecieveCmdId : std::int32_t {
    // Listed in the table as well, so the service accepts 0 like the other numbers.
    None = 0,
    SetCurrentLanguage = 1,
    SetDomain = 2,
    Focused = 3,
    UnFocus = 4,
    SetUserAutentificatedState = 5,
    OnAutentificationClose = 6,
    OnAdsInterstitialOpen = 7,
    OnAdsInterstitialClose = 8,
    OnAdsInterstitialFailed = 9,
    OnAdsRewardOpen = 10,
    OnAdsRewardClose = 11,
    OnAdsRewardRecieved = 12,
    OnAdsRewardFailed = 13,
    OnRateState = 14,
};

// ExternalCmdsService treats a value without a name as unknown, so a new member needs an entry
// here with the same number.
template <>
struct EnumTraits<ExternalRecieveCmdId> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {
        {"None", 0},
        {"SetCurrentLanguage", 1},
        {"SetDomain", 2},
        {"Focused", 3},
        {"UnFocus", 4},
        {"SetUserAutentificatedState", 5},
        {"OnAutentificationClose", 6},
        {"OnAdsInterstitialOpen", 7},
        {"OnAdsInterstitialClose", 8},
        {"OnAdsInterstitialFailed", 9},
        {"OnAdsRewardOpen", 10},
        {"OnAdsRewardClose", 11},
        {"OnAdsRewardRecieved", 12},
        {"OnAdsRewardFailed", 13},
        {"OnRateState", 14},
    };
};

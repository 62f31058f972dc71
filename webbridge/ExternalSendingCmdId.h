#pragma once
#include <cstdint>

#include "platform/engine/core/EnumTraits.h"

// Commands from the game to the hosting page; each is the name of a global function of the page.
enum class ExternalSendingCmdId : std::int32_t {
    None = 0,
    GetCurrentLanguage = 1,
    GetCurrentDomain = 2,
    ExecuteFocusWatcher = 3,
    GetAutentificationState = 4,
    ShowAutentification = 5,
    ShowAdsInterstitial = 6,
    ShowAdsReward = 7,
    ShowBanner = 8,
    GetRateAvailiableState = 9,
    ShowRateNative = 10,
};

template <>
struct EnumTraits<ExternalSendingCmdId> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {
        {"None", 0},
        {"GetCurrentLanguage", 1},
        {"GetCurrentDomain", 2},
        {"ExecuteFocusWatcher", 3},
        {"GetAutentificationState", 4},
        {"ShowAutentification", 5},
        {"ShowAdsInterstitial", 6},
        {"ShowAdsReward", 7},
        {"ShowBanner", 8},
        {"GetRateAvailiableState", 9},
        {"ShowRateNative", 10},
    };
};

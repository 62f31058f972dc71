/*
 * Numbers the gestures that make up a swipe code and repeats the names and values for EnumTraits;
 * both lists must change together.
 */
#pragma once
#include <string_view>
#include <utility>

#include "platform/engine/core/EnumTraits.h"

enum class SwypeType : int { None = 0, Up = 1, Down = 2, Left = 3, Right = 4, Tap = 5 };

template <>
struct EnumTraits<SwypeType> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {{"None", 0}, {"Up", 1},    {"Down", 2},
                                                                         {"Left", 3}, {"Right", 4}, {"Tap", 5}};
};

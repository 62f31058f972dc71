#pragma once
#include <string_view>
#include <utility>

#include "platform/engine/core/EnumTraits.h"

// Where the consent SDK stands for this device.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

template <>
struct EnumTraits<ConsentStatus> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {
        {"Unknown", 0}, {"NotRequired", 1}, {"Required", 2}, {"Obtained", 3}};
};

// A debug geography forced by the request; Disabled leaves it to where the device is.
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

template <>
struct EnumTraits<DebugGeography> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {{"Disabled", 0}, {"EEA", 1}, {"NotEEA", 2}};
};

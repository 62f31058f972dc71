#pragma once
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/engine/core/EnumTraits.h"

// How the camera frames a group of items. 0 is no member: a group left at 0 was never set up.
enum class EquippableItemType : std::int32_t {
    Default = 1,
    Face = 2,
    Hand = 3,
};

template <>
struct EnumTraits<EquippableItemType> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {{"Default", 1}, {"Face", 2}, {"Hand", 3}};
};

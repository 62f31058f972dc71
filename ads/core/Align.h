#pragma once
#include <cstdint>

#include "platform/engine/core/EnumTraits.h"

// Which screen edge a layout element follows.
enum class Align : std::int32_t { None = 0, Top = 1, Bottom = 2, Full = 3 };

template <>
struct EnumTraits<Align> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {{"None", 0}, {"Top", 1}, {"Bottom", 2}, {"Full", 3}};
};

#pragma once
#include <cstdint>

#include "platform/engine/core/EnumTraits.h"

// The kinds of promotional picture; the member names are part of the pictures' resource names.
enum class CrossPromoGraphicsType : std::int32_t {
    Splash = 1,
    Banner = 2,
    Icon = 3,
};

template <>
struct EnumTraits<CrossPromoGraphicsType> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {{"Splash", 1}, {"Banner", 2}, {"Icon", 3}};
};

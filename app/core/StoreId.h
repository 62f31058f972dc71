#pragma once
#include <cstdint>

#include "platform/engine/core/EnumTraits.h"

// The app store a build targets; DEFAULT is the fallback key of store-keyed tables.
enum class StoreId : std::int32_t {
    DEFAULT = 0,
    STORE_GOOGLEPLAY = 1,
    STORE_APPSTORE = 2,
    STORE_AMAZON = 3,
    STORE_HUAWEI = 4,
    STORE_YANDEX = 5,
    STORE_CRAZY = 6,
    STORE_PIX = 7,
    STORE_DISTRIBUTION = 8,
};

template <>
struct EnumTraits<StoreId> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {
        {"DEFAULT", 0},      {"STORE_GOOGLEPLAY", 1}, {"STORE_APPSTORE", 2}, {"STORE_AMAZON", 3},       {"STORE_HUAWEI", 4},
        {"STORE_YANDEX", 5}, {"STORE_CRAZY", 6},      {"STORE_PIX", 7},      {"STORE_DISTRIBUTION", 8},
    };
};

/*
 * Numbers the publisher accounts and pairs each number with its name for code that works through
 * EnumTraits.
 */
#pragma once
#include <cstdint>

#include "platform/engine/core/EnumTraits.h"

// The maker's five publisher accounts on Google Play.
enum class AccountId : std::int32_t { Account0 = 0, Account1 = 1, Account2 = 2, Account3 = 3, Account4 = 4 };

template <>
struct EnumTraits<AccountId> {
    // Kept by hand: a new enumerator needs its pair here too.
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {
        {"Account0", 0}, {"Account1", 1}, {"Account2", 2}, {"Account3", 3}, {"Account4", 4}};
};

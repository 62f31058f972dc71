#pragma once
#include <span>
#include <string_view>
#include <utility>

// Specialise with `static constexpr std::pair<std::string_view, long long> MEMBERS[]` to let data
// name an enumeration's members as well as give their numbers.
template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = requires { EnumTraits<E>::MEMBERS; };

template <class E>
std::span<const std::pair<std::string_view, long long>> EnumMembers() {
    if constexpr (NamedEnum<E>) {
        return EnumTraits<E>::MEMBERS;
    } else {
        return {};
    }
}

template <class E>
std::string_view EnumName(E value) {
    for (const auto& [name, number] : EnumMembers<E>()) {
        if (number == static_cast<long long>(value)) {
            return name;
        }
    }
    return {};
}

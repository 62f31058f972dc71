#pragma once
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

// Specialise with `static constexpr std::pair<std::string_view, long long> MEMBERS[]` to let data
// name an enumeration's members as well as give their numbers.
template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = requires {
    EnumTraits<E>::MEMBERS;
};

// No two members of a table share a name or a number: a copied line that was not fully edited.
template <std::size_t N>
consteval bool MembersAreDistinct(const std::pair<std::string_view, long long> (&members)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (members[i].first == members[j].first || members[i].second == members[j].second) {
                return false;
            }
        }
    }
    return true;
}

template <class E>
std::span<const std::pair<std::string_view, long long>> EnumMembers() {
    if constexpr (NamedEnum<E>) {
        static_assert(MembersAreDistinct(EnumTraits<E>::MEMBERS), "an EnumTraits MEMBERS table repeats a name or a number");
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

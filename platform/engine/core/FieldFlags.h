#pragma once
#include <cstdint>

// Markers on reflected fields; they drive loading, copying and the checks of checked components.
enum class FieldFlags : std::uint32_t {
    None = 0,
    Private = 1u << 0,              // not public: never checked, linked only at its own class level
    AutoLink = 1u << 1,             // filled with the same object's component(s) of its type
    CanBeEmpty = 1u << 2,           // an empty array or text is allowed
    CanBeNull = 1u << 3,            // a missing reference is allowed (documents intent)
    CanBeZero = 1u << 4,            // a numeric 0 is allowed
    CanBeNegative = 1u << 5,        // a negative number is allowed
    CanHaveNullElements = 1u << 6,  // an array may hold empty entries
    Hidden = 1u << 7,               // hidden from the editor
    NotSaved = 1u << 8,             // not stored in scene files and not copied by Instantiate
};

constexpr FieldFlags operator|(FieldFlags a, FieldFlags b) {
    return static_cast<FieldFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

constexpr bool HasFlag(FieldFlags flags, FieldFlags flag) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(flag)) != 0;
}

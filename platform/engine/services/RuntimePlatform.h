#pragma once
#include "platform/engine/core/EnumTraits.h"

// Where the game runs; numbered as engines commonly number them, so saved or reported values
// stay comparable.
enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
    WebGLPlayer = 17,
};

template <>
struct EnumTraits<RuntimePlatform> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {
        {"OSXEditor", 0}, {"OSXPlayer", 1},    {"WindowsPlayer", 2}, {"WindowsEditor", 7}, {"IPhonePlayer", 8},
        {"Android", 11},  {"LinuxPlayer", 13}, {"LinuxEditor", 16},  {"WebGLPlayer", 17}};
};

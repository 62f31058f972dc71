#pragma once
#include <array>
#include <string_view>

// Ids of optional panels other games of the maker ship; nothing here reads them.
struct CheatSettings {
    static constexpr std::array<std::string_view, 3> OptionallyCheatPanelsIds = {"DailyEvents", "Content", "PlayerProgress"};
};

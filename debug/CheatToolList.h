#pragma once
#include <optional>
#include <string>
#include <vector>

class Resources;

// One list of panel ids for the console's tool bar, stored as "CheatPanels/ToolList*" in the
// resource folder: {"_order": 0, "_cheatToolList": ["GeneralCheatPanel", …]}.
class CheatToolList final {
public:
    static constexpr const char* PREFIX = "ToolList";

    CheatToolList(int order, std::vector<std::string> ids) : _order(order), _cheatToolList(std::move(ids)) {}

    int Order() const { return _order; }
    std::vector<std::string> GetIds() const { return _cheatToolList; }

    // Every list in `folder`, each bad one logged by name and left out.
    static std::vector<CheatToolList> LoadAll(const Resources& resources, const std::string& folder);
    static std::optional<CheatToolList> Parse(const std::string& text, const std::string& source);

private:
    int _order = 0;
    std::vector<std::string> _cheatToolList;
};

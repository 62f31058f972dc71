/*
 * Reads the tool bar's panel lists from JSON resources. LoadAll picks the files by name prefix and
 * passes each text to Parse, which either returns a complete list or logs the reason and returns
 * nothing, so one bad file doesn't stop the others.
 */
#include "debug/CheatToolList.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/services/Resources.h"
#include "platform/json/JsonReader.h"

std::optional<CheatToolList> CheatToolList::Parse(const std::string& text, const std::string& source) {
    JsonParseResult parsed = JsonReader::Parse(text, source);
    if (!parsed.Ok()) {
        Log::Error("CheatToolList: " + parsed.error);
        return std::nullopt;
    }
    const nlohmann::json& document = *parsed.value;
    // The keys are tested before they are read, because indexing a const JSON object with a
    // missing key is undefined. An order written as 1.0 is refused, as it is not an integer.
    if (!document.is_object() || !document.contains("_order") || !document["_order"].is_number_integer() ||
        !document.contains("_cheatToolList") || !document["_cheatToolList"].is_array()) {
        Log::Error("CheatToolList: " + source + ": expected {\"_order\": whole number, \"_cheatToolList\": [ids]}");
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const auto& id : document["_cheatToolList"]) {
        std::string reason;
        // One bad id rejects the whole list, not just that entry.
        if (!id.is_string() || !Resources::IsSafeRelativePath(id.get<std::string>(), &reason)) {
            Log::Error("CheatToolList: " + source + ": a panel id must be a plain resource name");
            return std::nullopt;
        }
        ids.push_back(id.get<std::string>());
    }
    return CheatToolList(document["_order"].get<int>(), std::move(ids));
}

std::vector<CheatToolList> CheatToolList::LoadAll(const Resources& resources, const std::string& folder) {
    std::vector<CheatToolList> lists;
    for (const std::string& path : resources.ListFolder(folder, ".json")) {
        // Keeps what follows the last slash. For a path without one, npos + 1 wraps to 0 and the
        // whole path is the name.
        std::string name = path.substr(path.find_last_of('/') + 1);
        if (!name.starts_with(PREFIX)) {
            continue;
        }
        std::optional<std::string> text = resources.LoadText(path);
        if (!text) {
            continue;
        }
        if (std::optional<CheatToolList> list = Parse(*text, path)) {
            lists.push_back(std::move(*list));
        }
    }
    return lists;
}

/*
 * Turns the text of a priority file into an InfoFile, checking size and depth limits first, then
 * the root object, the member and each element. The first check that fails ends the parse with one
 * message, and the caller's InfoFile is written only after the last one passes.
 */
#include "ads/core/InfoFile.h"

#include "platform/json/JsonReader.h"

namespace {

constexpr const char* KEY = "ads_priority";

// Always returns false, so a failed check can report and leave in one statement; a null `error`
// drops the message.
bool Fail(std::string* error, std::string_view source, const std::string& reason) {
    if (error != nullptr) {
        *error = std::string(source) + ": " + reason;
    }
    return false;
}

}  // namespace

bool InfoFile::TryParse(std::string_view json, InfoFile& priorityFile, std::string* error, std::string_view source) {
    JsonParseResult parsed = JsonReader::Parse(json, source, JsonLimits{MAX_BYTES, MAX_DEPTH});
    if (!parsed.Ok()) {
        if (error != nullptr) {
            *error = parsed.error;
        }
        return false;
    }
    const nlohmann::json& root = *parsed.value;
    if (!root.is_object()) {
        return Fail(error, source, std::string("expected a JSON object, found ") + root.type_name());
    }
    auto member = root.find(KEY);
    if (member == root.end()) {
        return Fail(error, source, std::string("the member \"") + KEY + "\" is missing");
    }
    if (!member->is_array()) {
        return Fail(error, source, std::string("\"") + KEY + "\" must be an array of strings, found " + member->type_name());
    }
    // Filled aside so that a bad element halfway leaves `priorityFile` untouched. An empty array
    // passes and gives an empty list; duplicates are kept.
    InfoFile file;
    for (std::size_t i = 0; i < member->size(); ++i) {
        const nlohmann::json& element = (*member)[i];
        if (!element.is_string()) {
            return Fail(error, source,
                        std::string("\"") + KEY + "\"[" + std::to_string(i) + "] must be a string, found " + element.type_name());
        }
        file.AdsPriority.push_back(element.get<std::string>());
    }
    priorityFile = std::move(file);
    return true;
}

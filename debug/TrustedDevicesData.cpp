/*
 * Supplies the list of testers' device ids, either from a JSON resource or from the list compiled
 * in. The resource is taken whole or not at all: a wrong shape or a single malformed id logs an
 * error and brings back the built-in list, so the two are never mixed.
 */
#include "debug/TrustedDevicesData.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/services/Resources.h"
#include "platform/json/JsonReader.h"

const std::vector<std::string>& TrustedDevicesData::BuiltInDevicesIds() {
    // Built once, on the first call, and shared by reference; DevicesIds hands out copies.
    static const std::vector<std::string> ids = {
        "3f9a1c0e7b2d4f6a8c1e3b5d7f9a2c4e", "a1b2c3d4e5f60718293a4b5c6d7e8f90", "0e1d2c3b4a5968778695a4b3c2d1e0f1",
        "7c6b5a4938271605f4e3d2c1b0a99887", "5d4c3b2a1908f7e6d5c4b3a291807f6e", "c0ffee00deadbeef0123456789abcdef",
        "9b8a7f6e5d4c3b2a1f0e9d8c7b6a5f4e", "1234abcd5678ef901234abcd5678ef90", "fedcba9876543210fedcba9876543210",
        "2b4d6f8a0c1e3a5c7e9b1d3f5a7c9e0b", "8e7d6c5b4a39281706f5e4d3c2b1a090"};
    return ids;
}

bool TrustedDevicesData::IsWellFormedId(std::string_view id) {
    // The length must be exactly 32, so an id written with dashes fails, as does one with
    // uppercase digits.
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::vector<std::string> TrustedDevicesData::DevicesIds(const Resources* resources) {
    if (resources == nullptr || !resources->Exists(SETTING)) {
        return BuiltInDevicesIds();
    }
    std::optional<std::string> text = resources->LoadText(SETTING);
    JsonParseResult parsed = text ? JsonReader::Parse(*text, SETTING) : JsonParseResult{};
    // The order matters: the value must be known to be an object before its key is looked up.
    if (!parsed.Ok() || !parsed.value->is_object() || !parsed.value->contains("DevicesIds") ||
        !(*parsed.value)["DevicesIds"].is_array()) {
        Log::Error(std::string("TrustedDevicesData: ") + SETTING + " is not {\"DevicesIds\": [...]}; the built-in list stands");
        return BuiltInDevicesIds();
    }
    std::vector<std::string> ids;
    for (const auto& id : (*parsed.value)["DevicesIds"]) {
        if (!id.is_string() || !IsWellFormedId(id.get<std::string>())) {
            Log::Error(std::string("TrustedDevicesData: ") + SETTING + ": every id must be 32 lowercase hex digits");
            return BuiltInDevicesIds();
        }
        ids.push_back(id.get<std::string>());
    }
    // An empty array is valid and yields an empty list, not the built-in one.
    return ids;
}

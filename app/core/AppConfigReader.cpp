/*
 * Turns JSON text into an AppConfig in two stages: JsonReader parses it under a size limit, then
 * ReadDocument picks out the known keys. The helpers extend a dotted key path as they descend and
 * throw KeyError through Fail, without knowing which resource they read. Parse catches that error
 * and rethrows it as a LoadError with the source name in front.
 */
#include "app/core/AppConfigReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/engine/serialize/JsonFieldReader.h"
#include "platform/engine/serialize/LoadError.h"
#include "platform/json/JsonKeys.h"
#include "platform/json/JsonReader.h"

namespace {

using Json = nlohmann::json;

// 1024 * 1024 is 1,048,576 bytes, or 1 MiB.
constexpr std::size_t MAX_CONFIG_BYTES = 1024 * 1024;

// A failure inside the document; the reader adds the resource name.
struct KeyError {
    std::string key;
    std::string reason;
};

[[noreturn]] void Fail(const std::string& key, const std::string& reason) { throw KeyError{key, reason}; }

// Null reads as empty text, but a number or boolean is refused, not converted.
std::string ReadText(const Json& json, const std::string& key) {
    if (json.is_null()) {
        return {};
    }
    if (!json.is_string()) {
        Fail(key, "expected text");
    }
    return json.get<std::string>();
}

// Reads an object keyed by store, passing readOne each value with its path, such as
// Links.STORE_GOOGLEPLAY, so that errors point at the exact entry.
template <class Value, class ReadOne>
std::map<StoreId, Value> ReadStoreMap(const Json& json, const std::string& key, ReadOne readOne) {
    if (!json.is_object()) {
        Fail(key, "expected an object keyed by store");
    }
    std::map<StoreId, Value> result;
    for (auto it = json.begin(); it != json.end(); ++it) {
        std::string entryKey = key + "." + it.key();
        StoreId store{};
        try {
            store = AppConfigReader::ParseStoreKey(it.key());
        } catch (const LoadError& error) {
            // Rethrown as a KeyError so that Parse can add the resource name; a LoadError would
            // pass its catch and lose it.
            Fail(entryKey, error.what());
        }
        // Two keys may name the same store, and the later one wins. nlohmann::json walks keys in
        // sorted order, so a member name replaces the same store given by number.
        result[store] = readOne(it.value(), entryKey);
    }
    return result;
}

AppConfig::LocalizedNames ReadNames(const Json& json, const std::string& key) {
    if (!json.is_object()) {
        Fail(key, "expected an object keyed by language code");
    }
    AppConfig::LocalizedNames names;
    for (auto it = json.begin(); it != json.end(); ++it) {
        names[it.key()] = ReadText(it.value(), key + "." + it.key());
    }
    return names;
}

// Null gives an empty list. For a store's promotions that still counts as an entry, so
// CrossPromoConfig does not fall back to DEFAULT.
std::vector<std::string> ReadTextList(const Json& json, const std::string& key) {
    if (json.is_null()) {
        return {};
    }
    if (!json.is_array()) {
        Fail(key, "expected an array of texts");
    }
    std::vector<std::string> list;
    for (std::size_t i = 0; i < json.size(); ++i) {
        list.push_back(ReadText(json[i], key + "[" + std::to_string(i) + "]"));
    }
    return list;
}

MobileStoreConfig ReadMobileStoreConfig(const Json& json, const std::string& key) {
    if (!json.is_object()) {
        Fail(key, "expected an object");
    }
    MobileStoreConfig config;
    JsonFieldReader reader(json, JsonFieldReader::Mode::Lenient);
    try {
        config.Reflect(reader);
    } catch (const JsonFieldReader::FieldError& error) {
        // Joins the field's path to the store's, as in
        // MobileStoreConfigs.STORE_GOOGLEPLAY.UnityAds_gameId.
        Fail(key + "." + error.Path(), error.Reason());
    }
    return config;
}

CrossPromoConfig ReadCrossPromoConfig(const Json& json, const std::string& key) {
    if (!json.is_object()) {
        Fail(key, "expected an object");
    }
    CrossPromoConfig config;
    if (const Json* promos = JsonKeys::FindMember(json, "AvailableCrossPromos"); promos != nullptr && !promos->is_null()) {
        config.AvailableCrossPromos =
            ReadStoreMap<std::vector<std::string>>(*promos, key + ".AvailableCrossPromos", ReadTextList);
    }
    return config;
}

// Null counts as absent: read is not called and the field keeps its default.
template <class Read>
void ReadOptional(const Json& root, const char* key, Read read) {
    const Json* member = JsonKeys::FindMember(root, key);
    if (member != nullptr && !member->is_null()) {
        read(*member, std::string(key));
    }
}

AppConfig ReadDocument(const Json& root) {
    if (!root.is_object()) {
        // The empty key tells Parse to leave the key part out of the message.
        Fail("", "the document must be a JSON object");
    }
    AppConfig config;
    ReadOptional(root, "AppId", [&config](const Json& json, const std::string& key) { config.AppId = ReadText(json, key); });
    ReadOptional(root, "MobileStoreConfigs", [&config](const Json& json, const std::string& key) {
        config.MobileStoreConfigs = ReadStoreMap<MobileStoreConfig>(json, key, ReadMobileStoreConfig);
    });
    ReadOptional(root, "CrossPromoConfig", [&config](const Json& json, const std::string& key) {
        config.CrossPromoConfig = ReadCrossPromoConfig(json, key);
    });
    ReadOptional(root, "LocalizedAppName",
                 [&config](const Json& json, const std::string& key) { config.LocalizedAppName = ReadNames(json, key); });
    ReadOptional(root, "LocalizedAppNameStores", [&config](const Json& json, const std::string& key) {
        config.LocalizedAppNameStores = ReadStoreMap<AppConfig::LocalizedNames>(json, key, ReadNames);
    });
    ReadOptional(root, "Links", [&config](const Json& json, const std::string& key) {
        config.Links = ReadStoreMap<std::string>(json, key, ReadText);
    });
    ReadOptional(root, "OverrideAppID", [&config](const Json& json, const std::string& key) {
        config.OverrideAppID = ReadStoreMap<std::string>(json, key, ReadText);
    });
    ReadOptional(root, "Rating", [&config](const Json& json, const std::string& key) {
        if (!json.is_number()) {
            Fail(key, "expected a number");
        }
        config.Rating = json.get<float>();
    });
    ReadOptional(root, "VotesCount", [&config](const Json& json, const std::string& key) {
        // Uses the same lenient reading as the reflected store fields, with its FieldError turned
        // into a KeyError like theirs.
        FieldValue value = FieldValue::Of(config.VotesCount);
        try {
            JsonFieldReader::ReadValue(json, value, JsonFieldReader::Mode::Lenient, nullptr);
        } catch (const JsonFieldReader::FieldError& error) {
            Fail(key, error.Reason());
        }
    });
    return config;
}

}  // namespace

// Tries the key as an exact member name, then ignoring case, then as a number.
StoreId AppConfigReader::ParseStoreKey(const std::string& key) {
    for (const auto& [name, number] : EnumMembers<StoreId>()) {
        if (name == key) {
            return static_cast<StoreId>(number);
        }
    }
    // A separate pass, so that an exact match anywhere in the list beats an earlier member
    // differing only in case.
    for (const auto& [name, number] : EnumMembers<StoreId>()) {
        if (JsonKeys::EqualsIgnoringAsciiCase(name, key)) {
            return static_cast<StoreId>(number);
        }
    }
    int number = -1;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    // The whole key must be the number: for "1x" parsing stops at the x, end falls short and the
    // key is refused. Overflow sets error and is refused too.
    if (error == std::errc() && end == key.data() + key.size()) {
        for (const auto& member : EnumMembers<StoreId>()) {
            // The number must belong to a member, so the cast cannot produce a StoreId outside the
            // enumeration.
            if (member.second == number) {
                return static_cast<StoreId>(number);
            }
        }
    }
    throw LoadError("'" + key + "' names no store");
}

AppConfig AppConfigReader::Parse(std::string_view text, const std::string& source) {
    JsonLimits limits;
    limits.maxBytes = MAX_CONFIG_BYTES;
    JsonParseResult parsed = JsonReader::Parse(text, source, limits);
    if (!parsed.Ok()) {
        throw LoadError(parsed.error);
    }
    try {
        AppConfig config = ReadDocument(*parsed.value);
        config.Source = source;
        return config;
    } catch (const KeyError& error) {
        // A text Rating gives the source, then ": key Rating: expected a number". KeyError has no
        // base class, so a handler for std::exception would miss it if it left this function.
        throw LoadError(source + (error.key.empty() ? "" : ": key " + error.key) + ": " + error.reason);
    }
}

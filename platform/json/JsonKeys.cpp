/*
 * Finds members of JSON objects by key, preferring an exact match over one that differs only in
 * ASCII letter case.
 */
#include "platform/json/JsonKeys.h"

#include <string>

namespace {

// Bytes outside A to Z stay as they are whatever the locale, so non-ASCII letters match only byte
// for byte.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool JsonKeys::EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// The result points into `object` and is valid only while that member exists. Members are walked
// in key order, so without an exact match "url" finds "URL" before "Url".
const nlohmann::json* JsonKeys::FindMember(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    if (auto exact = object.find(std::string(key)); exact != object.end()) {
        return &*exact;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (EqualsIgnoringAsciiCase(it.key(), key)) {
            return &*it;
        }
    }
    return nullptr;
}

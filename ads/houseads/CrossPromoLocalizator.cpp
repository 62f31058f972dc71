/*
 * Picks one text from several dictionaries by trying language codes from the most exact to the
 * loosest. Localize gathers the keys, reads the device locale and runs the device-language steps,
 * then the English ones. Each step asks for a single code across the whole list, so an exact code
 * in a later dictionary beats a shortened one in an earlier dictionary. Nothing is cached, so a
 * changed locale takes effect at the next call.
 */
#include "ads/houseads/CrossPromoLocalizator.h"

#include <algorithm>
#include <set>

#include "platform/engine/services/AndroidBridge.h"

// Each pair works in both directions, since GetSimilarCode looks for the base code anywhere in a
// group.
CrossPromoLocalizator::CrossPromoLocalizator(const AndroidBridge* androidBridge)
    : alternativeCodes{{"nb", "no"}, {"he", "iw"}, {"id", "in"}}, _androidBridge(androidBridge) {}

std::optional<std::string> CrossPromoLocalizator::CurrentLangCode() const {
    if (_androidBridge == nullptr) {
        return std::nullopt;
    }
    std::string code = _androidBridge->DefaultLocaleString();
    std::replace(code.begin(), code.end(), '_', '-');
    return code;
}

bool CrossPromoLocalizator::Localize(const DictList& dicts, std::optional<std::string>& localized) const {
    localized.reset();
    std::vector<std::string> all = GetAllLangs(dicts);
    std::optional<std::string> code = CurrentLangCode();
    // An empty code would match every key by prefix, so no locale goes straight to English.
    if (code && !code->empty() && LocalizeForCode(*code, dicts, all, localized)) {
        return true;
    }
    return LocalizeInEnglish(dicts, all, localized);
}

// For "zh-Hant-TW" this tries "zh-Hant-TW", "zh-Hant", "zh" and then the first key that begins
// with "zh". A two-part code such as "pt-BR" skips the second step, which would only repeat the
// exact lookup.
bool CrossPromoLocalizator::LocalizeForCode(const std::string& code, const DictList& dicts, const std::vector<std::string>& all,
                                            std::optional<std::string>& localized) const {
    if (FindInDictList(code, dicts, localized)) {
        return true;
    }
    std::vector<std::string> parts = Split(code);
    if (parts.size() >= 3 && FindInDictList(parts[0] + "-" + parts[1], dicts, localized)) {
        return true;
    }
    if (parts.size() >= 2 && FindInDictList(parts[0], dicts, localized)) {
        return true;
    }
    std::optional<std::string> similar = GetSimilarCode(code, true, all);
    return similar && FindInDictList(*similar, dicts, localized);
}

bool CrossPromoLocalizator::LocalizeInEnglish(const DictList& dicts, const std::vector<std::string>& all,
                                              std::optional<std::string>& localized) const {
    if (FindInDictList(DEFAULT_LANG_CODE, dicts, localized)) {
        return true;
    }
    std::optional<std::string> similar = GetSimilarCode(DEFAULT_LANG_CODE, true, all);
    return similar && FindInDictList(*similar, dicts, localized);
}

// Only the part before the first hyphen is compared, as a prefix, and the first match in list
// order wins. For "nb-NO" with the keys "en" and "no", nothing begins with "nb", so the alias "no"
// is tried and returned.
std::optional<std::string> CrossPromoLocalizator::GetSimilarCode(const std::string& findCode, bool useAlternativeCodes,
                                                                 const std::vector<std::string>& allLangCodes) const {
    std::vector<std::string> parts = Split(findCode);
    std::string baseCode = parts.size() > 1 ? parts[0] : findCode;
    if (baseCode.empty()) {
        return std::nullopt;  // every code begins with the empty text; that is no match
    }
    for (const std::string& code : allLangCodes) {
        if (code.starts_with(baseCode)) {
            return code;
        }
    }
    if (!useAlternativeCodes) {
        return std::nullopt;
    }
    for (const auto& group : alternativeCodes) {
        if (std::find(group.begin(), group.end(), baseCode) == group.end()) {
            continue;
        }
        for (const std::string& member : group) {
            if (member == baseCode) {
                continue;
            }
            // Passing false stops the search after one level; with true, "nb" and "no" would keep
            // calling each other without end.
            if (std::optional<std::string> found = GetSimilarCode(member, false, allLangCodes)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

// The set's sorted order decides which regional form GetSimilarCode returns: of "zh-TW" and
// "zh-HK" it is "zh-HK".
std::vector<std::string> CrossPromoLocalizator::GetAllLangs(const DictList& dicts) {
    std::set<std::string> codes;
    for (const Dictionary* dict : dicts) {
        if (dict == nullptr) {
            continue;
        }
        for (const auto& entry : *dict) {
            codes.insert(entry.first);
        }
    }
    return std::vector<std::string>(codes.begin(), codes.end());
}

// An empty text under the key still counts as found. A miss clears the value, so no text from an
// earlier lookup is left in it.
bool CrossPromoLocalizator::FindInDictList(const std::string& key, const DictList& dicts, std::optional<std::string>& value) {
    for (const Dictionary* dict : dicts) {
        if (dict == nullptr) {
            continue;
        }
        if (auto found = dict->find(key); found != dict->end()) {
            value = found->second;
            return true;
        }
    }
    value.reset();
    return false;
}

std::vector<std::string> CrossPromoLocalizator::Split(const std::string& code) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t hyphen = code.find('-', start);
        // For the last part the hyphen is npos, and substr cuts the oversized length to what
        // remains. An empty code gives one empty part, so the result is never an empty list.
        parts.push_back(code.substr(start, hyphen - start));
        if (hyphen == std::string::npos) {
            return parts;
        }
        start = hyphen + 1;
    }
}

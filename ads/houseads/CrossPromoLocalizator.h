#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

class AndroidBridge;

// Finds a text for the device's own language in an ordered list of per-language dictionaries,
// independently of the game's localization: the exact code, then its shorter forms, then any code
// of the same language (aliases included), then English.
class CrossPromoLocalizator {
public:
    using Dictionary = std::map<std::string, std::string>;
    // Earlier dictionaries win; null entries are skipped.
    using DictList = std::vector<const Dictionary*>;

    static constexpr const char* DEFAULT_LANG_CODE = "en";

    // Groups of codes that name the same language, first member first.
    std::vector<std::vector<std::string>> alternativeCodes;

    // Without a bridge the device language is absent.
    explicit CrossPromoLocalizator(const AndroidBridge* androidBridge = nullptr);

    void SetAndroidBridge(const AndroidBridge* androidBridge) { _androidBridge = androidBridge; }
    // The device locale with hyphens for underscores ("en_US" → "en-US"), read at every call;
    // empty when the device reports none, absent without a bridge.
    std::optional<std::string> CurrentLangCode() const;

    // True with the text for the device language. Without a device language only the English
    // steps are tried.
    bool Localize(const DictList& dicts, std::optional<std::string>& localized) const;
    // The first of `allLangCodes` of the same language as `findCode`, aliases tried when asked.
    std::optional<std::string> GetSimilarCode(const std::string& findCode, bool useAlternativeCodes,
                                              const std::vector<std::string>& allLangCodes) const;
    // Every key of every dictionary, once each, in ascending byte order.
    static std::vector<std::string> GetAllLangs(const DictList& dicts);
    static bool FindInDictList(const std::string& key, const DictList& dicts, std::optional<std::string>& value);

private:
    static std::vector<std::string> Split(const std::string& code);
    bool LocalizeForCode(const std::string& code, const DictList& dicts, const std::vector<std::string>& all,
                         std::optional<std::string>& localized) const;
    bool LocalizeInEnglish(const DictList& dicts, const std::vector<std::string>& all,
                           std::optional<std::string>& localized) const;

    const AndroidBridge* _androidBridge;  // owned by the container, which outlives every user
};

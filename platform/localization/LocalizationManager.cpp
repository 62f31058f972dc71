/*
 * Reads JSON term files into a map from term to language to text, and answers lookups from it. The
 * constructor loads the files before it picks the language, because SetCurrentLanguage() accepts
 * only a language that some loaded term has. Terms added later neither repeat that choice nor
 * raise the event. GetTranslation() is const but records missing terms in a set without a lock, so
 * calls to it must not overlap on several threads.
 */
#include "platform/localization/LocalizationManager.h"

#include <algorithm>
#include <set>

#include "platform/engine/core/Log.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/SystemLocale.h"
#include "platform/json/JsonReader.h"
#include "platform/json/Utf8.h"

namespace {

constexpr const char* TERMS_KEY = "terms";

// Checks the form only: 1 to 16 ASCII letters, digits or hyphens. "pt-BR" passes, while "ru_RU"
// fails on its underscore.
bool IsLanguageCode(std::string_view code) {
    if (code.empty() || code.size() > 16) {
        return false;
    }
    for (char c : code) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

}  // namespace

LocalizationManager::LocalizationManager(const Resources& resources, std::string_view locale) {
    for (const std::string& path : resources.ListFolder(FOLDER, ".json")) {
        std::optional<std::string> text = resources.LoadText(path);
        // A file that gives no text is skipped, and the result of AddTerms() is ignored, so one
        // bad file does not keep the others from loading.
        if (text) {
            AddTerms(*text, path);
        }
    }
    SetCurrentLanguage(locale);
}

bool LocalizationManager::AddTerms(std::string_view text, std::string_view source) {
    auto fail = [&](const std::string& what) {
        Log::Error("Localization: " + Utf8::Bounded(source) + ": " + what);
        return false;
    };
    JsonParseResult parsed = JsonReader::Parse(text, source);
    if (!parsed.Ok()) {
        return fail(parsed.error);
    }
    const nlohmann::json& root = *parsed.value;
    // The order matters: the const operator[] of the JSON value requires the key to exist, so
    // contains() has to come before it. A second member beside "terms" rejects the file.
    if (!root.is_object() || root.size() != 1 || !root.contains(TERMS_KEY) || !root[TERMS_KEY].is_object()) {
        return fail("expected an object with only the member \"terms\", itself an object");
    }
    // Terms collect here and join _terms only after the whole file has passed, so an error in the
    // last entry leaves nothing half added.
    std::map<std::string, Translations, std::less<>> read;
    for (const auto& [term, translations] : root[TERMS_KEY].items()) {
        if (term.empty() || !translations.is_object()) {
            return fail("term '" + Utf8::Bounded(term) + "' must be a non-empty name with an object of translations");
        }
        // Creates the entry even when the object has no translations; HasTerm() then answers true
        // although no text can be found.
        Translations& into = read[term];
        for (const auto& [language, translation] : translations.items()) {
            if (!IsLanguageCode(language) || !translation.is_string()) {
                return fail("term '" + Utf8::Bounded(term) + "', language '" + Utf8::Bounded(language) +
                            "': expected a language code with a text");
            }
            into.emplace(language, translation.get<std::string>());
        }
    }
    for (auto& [term, translations] : read) {
        // The second definition is dropped whole, not merged: if the first has only "en" and the
        // second only "ru", the term stays without "ru". This is logged but does not make the
        // result false.
        if (!_terms.emplace(term, std::move(translations)).second) {
            Log::Error("Localization: " + Utf8::Bounded(source) + ": term '" + Utf8::Bounded(term) +
                       "' is already defined; the first definition is kept");
        }
    }
    return true;
}

void LocalizationManager::SetCurrentLanguage(std::string_view locale) {
    std::string wanted = SystemLocale::LanguageOf(locale);
    std::vector<std::string> known = Languages();
    bool isKnown = std::find(known.begin(), known.end(), wanted) != known.end();
    std::string chosen = isKnown ? wanted : FALLBACK_LANGUAGE;
    if (chosen == _language) {
        return;
    }
    // Assigned before the event, so handlers that ask for the current language get the new one.
    _language = std::move(chosen);
    _onLocalize.Invoke();
}

std::vector<std::string> LocalizationManager::Languages() const {
    // The set removes duplicates and gives the sorted order.
    std::set<std::string> languages;
    for (const auto& [term, translations] : _terms) {
        for (const auto& [language, text] : translations) {
            languages.insert(language);
        }
    }
    return {languages.begin(), languages.end()};
}

bool LocalizationManager::HasTerm(std::string_view term) const { return _terms.find(term) != _terms.end(); }

std::optional<std::string> LocalizationManager::TryGetTranslation(std::string_view term) const {
    auto found = _terms.find(term);
    if (found == _terms.end()) {
        return std::nullopt;
    }
    // With "ru" current, a term that has only "en" gives its English text. An empty translation
    // counts as found and is returned as it is.
    for (std::string_view language : {std::string_view(_language), std::string_view(FALLBACK_LANGUAGE)}) {
        auto translation = found->second.find(language);
        if (translation != found->second.end()) {
            return translation->second;
        }
    }
    return std::nullopt;
}

std::string LocalizationManager::GetTranslation(std::string_view term) const {
    std::optional<std::string> translation = TryGetTranslation(term);
    if (translation) {
        return *translation;
    }
    // The insertion succeeds only the first time, which limits the warning to one per term. The
    // set is not cleared when the language changes, so a term reported in one language is not
    // reported again in another.
    if (_reportedMissing.emplace(term).second) {
        Log::Warning("Localization: no text for term '" + Utf8::Bounded(term) + "' in '" + Utf8::Bounded(_language) + "'");
    }
    return std::string(term);
}

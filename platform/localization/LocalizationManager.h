#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Event.h"

class Resources;

// The game's terms and their translations, and the language they are shown in. Terms come from
// every file under "Localization/" in the resource folder: {"terms": {"Term": {"en": "…", …}}}.
class LocalizationManager final {
public:
    static constexpr const char* FOLDER = "Localization";
    static constexpr const char* FALLBACK_LANGUAGE = "en";

    LocalizationManager() = default;
    // Loads the terms and picks the language of `locale` ("ru_RU", "pt", or empty for English).
    LocalizationManager(const Resources& resources, std::string_view locale);

    // Adds the terms of one file's text; false, with one logged error naming `source` and what is
    // wrong, when it is not such a file. A term defined twice keeps its first definition.
    bool AddTerms(std::string_view text, std::string_view source);

    // The language code in use ("en", "ru", …): the locale's language when some term has it,
    // otherwise English. Raises OnLocalizeEvent when it changes.
    const std::string& CurrentLanguageCode() const { return _language; }
    void SetCurrentLanguage(std::string_view locale);
    // Every language some term is translated into, sorted.
    std::vector<std::string> Languages() const;
    bool HasTerm(std::string_view term) const;

    // The term in the current language; in English when it has no translation there; null when
    // the term is unknown.
    std::optional<std::string> TryGetTranslation(std::string_view term) const;
    // As above, but an unknown term answers itself (so a missing text shows as its key), logged
    // once per term.
    std::string GetTranslation(std::string_view term) const;

    Event<>& OnLocalizeEvent() { return _onLocalize; }

private:
    using Translations = std::map<std::string, std::string, std::less<>>;

    std::map<std::string, Translations, std::less<>> _terms;
    std::string _language = FALLBACK_LANGUAGE;
    mutable std::set<std::string, std::less<>> _reportedMissing;
    Event<> _onLocalize;
};

/*
 * Finds the user's locale in the environment or a platform hint and reduces it to one checked
 * form. FromEnvironment and Resolve pass their candidates through Normalize, which answers empty
 * for anything it cannot accept, and that empty result is what moves the search on to the next
 * candidate.
 */
#include "platform/engine/services/SystemLocale.h"

#include <cctype>
#include <cstdlib>

namespace {

// Empty text is refused, so a missing language or country does not pass as letters. The cast
// matters because isalpha is undefined for negative char values.
bool IsLetters(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

bool IsRegionNumber(std::string_view text) {
    return text.size() == 3 && std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::isdigit(static_cast<unsigned char>(text[1])) && std::isdigit(static_cast<unsigned char>(text[2]));
}

// The script part of a device locale as Java writes it: "#Hant".
bool IsScript(std::string_view text) { return text.size() == 5 && text[0] == '#' && IsLetters(text.substr(1)); }

}  // namespace

std::string SystemLocale::FromEnvironment() {
    if (const char* list = std::getenv("LANGUAGE"); list != nullptr) {
        std::string_view rest(list);
        while (!rest.empty()) {
            std::string_view entry = rest.substr(0, rest.find(':'));
            // Skips the colon as well; after the last entry the rest becomes empty and ends the
            // loop. An empty entry, as in "pt::en", normalises to empty and is passed over.
            rest = entry.size() < rest.size() ? rest.substr(entry.size() + 1) : std::string_view();
            if (std::string locale = Normalize(entry); !locale.empty()) {
                return locale;
            }
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            // The first variable with a value decides, even when it normalises to empty: LC_ALL=C
            // answers empty without a look at LANG.
            return Normalize(value);
        }
    }
    return {};
}

std::string SystemLocale::Resolve(std::string_view platformPreferred) {
    std::string fromEnvironment = FromEnvironment();
    return !fromEnvironment.empty() ? fromEnvironment : Normalize(platformPreferred);
}

std::string SystemLocale::Normalize(std::string_view posixLocale) {
    // Cuts the encoding or modifier; with neither present, the whole text stays.
    std::string_view code = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    if (code == "C" || code == "POSIX") {
        return {};
    }
    std::size_t separator = code.find('_');
    std::string_view language = code.substr(0, separator);
    if (!IsLetters(language) || language.size() > 8) {
        return {};
    }
    if (separator == std::string_view::npos) {
        return std::string(code);
    }
    std::string_view rest = code.substr(separator + 1);
    std::size_t scriptSeparator = rest.find('_');
    std::string_view country = rest.substr(0, scriptSeparator);
    // "zh_TW_#Hant" splits into language "zh", country "TW" and script "#Hant"; a second "_"
    // followed by anything but a script refuses the whole locale.
    if (scriptSeparator != std::string_view::npos && !IsScript(rest.substr(scriptSeparator + 1))) {
        return {};
    }
    bool noCountry = country.empty() && scriptSeparator != std::string_view::npos;  // "zh__#Hans"
    // A region is two or three letters or three digits; anything longer is no locale (and no log flood).
    bool letters = IsLetters(country) && country.size() <= 3;
    if (!noCountry && !letters && !IsRegionNumber(country)) {
        return {};
    }
    // Letter case is kept as given; only LanguageOf lowers it.
    return std::string(code);
}

std::string SystemLocale::LanguageOf(std::string_view locale) {
    std::string language(locale.substr(0, locale.find_first_of("_-")));
    for (char& c : language) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}

#include "platform/engine/services/SystemLocale.h"

#include <cctype>
#include <cstdlib>

namespace {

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

}  // namespace

std::string SystemLocale::FromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return Normalize(value);
        }
    }
    return {};
}

std::string SystemLocale::Normalize(std::string_view posixLocale) {
    std::string_view code = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    if (code == "C" || code == "POSIX") {
        return {};
    }
    std::size_t separator = code.find('_');
    std::string_view language = code.substr(0, separator);
    if (!IsLetters(language) || language.size() > 8) {
        return {};
    }
    if (separator != std::string_view::npos) {
        std::string_view country = code.substr(separator + 1);
        if (!IsLetters(country) && !(country.size() == 3 && std::isdigit(static_cast<unsigned char>(country[0])))) {
            return {};
        }
    }
    return std::string(code);
}

std::string SystemLocale::LanguageOf(std::string_view locale) {
    std::string language(locale.substr(0, locale.find_first_of("_-")));
    for (char& c : language) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}

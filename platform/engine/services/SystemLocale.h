#pragma once
#include <string>
#include <string_view>

// The process's locale as a language and country code ("en_US"), the form device locales are
// reported in.
class SystemLocale final {
public:
    SystemLocale() = delete;

    // From LC_ALL, then LC_MESSAGES, then LANG, the first that is set and not empty, as POSIX
    // resolves the messages category. Empty when none is set or it names no language ("C", "POSIX").
    static std::string FromEnvironment();
    // "en_US.UTF-8" → "en_US", "sr_RS@latin" → "sr_RS", "C" → "". Device locales with a script
    // keep it as Java writes it ("zh_TW_#Hant", "zh__#Hans"). Anything that is not letters with an
    // optional "_" and country letters (and script) answers empty.
    static std::string Normalize(std::string_view posixLocale);
    // The language part: "pt_BR" → "pt"; lower case.
    static std::string LanguageOf(std::string_view locale);
};

#pragma once
#include <string>
#include <string_view>

// The process's locale as a language and country code ("en_US"), the form device locales are
// reported in.
class SystemLocale final {
public:
    SystemLocale() = delete;

    // The first usable entry of LANGUAGE (a list such as "pt_BR:pt:en", GNU's order of preference),
    // else LC_ALL, then LC_MESSAGES, then LANG, the first that is set and not empty, as POSIX
    // resolves the messages category. Empty when none is set or it names no language ("C", "POSIX").
    static std::string FromEnvironment();
    // FromEnvironment, else the platform's own preference (`platformPreferred`, as SDL reports
    // it on systems without these variables), normalised the same way.
    static std::string Resolve(std::string_view platformPreferred);
    // "en_US.UTF-8" → "en_US", "sr_RS@latin" → "sr_RS", "C" → "". Device locales with a script
    // keep it as Java writes it ("zh_TW_#Hant", "zh__#Hans"). Anything that is not letters with an
    // optional "_" and country letters (and script) answers empty.
    static std::string Normalize(std::string_view posixLocale);
    // The language part: "pt_BR" → "pt"; lower case.
    static std::string LanguageOf(std::string_view locale);
};

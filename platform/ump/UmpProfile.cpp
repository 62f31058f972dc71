/*
 * Reads the sandbox profile that decides how the simulated consent SDK behaves, and judges from a
 * locale whether the consent rules apply. Read walks the JSON document through one
 * SandboxProfileReader, whose error is collected once at the end instead of after every value.
 * IsEeaLocale is independent of any profile and works on its two country tables alone.
 */
#include "platform/ump/UmpProfile.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/sandbox/SandboxProfileReader.h"

namespace {

// The path prefixes the keys, so "update" reads "update.latency" and so on. Without an object the
// step keeps its defaults: latency 0.2 to 0.6 and failure 0.
UmpProfile::Step ReadStep(SandboxProfileReader& reader, const std::string& path) {
    UmpProfile::Step step;
    if (reader.Object(path, {"latency", "failure", "error"}) == nullptr) {
        return step;
    }
    step.latency = reader.Range(path + ".latency");
    step.failure = reader.Number(path + ".failure", 0.0, 1.0);
    step.error = reader.Failure(path + ".error");
    return step;
}

// The European Economic Area, with the United Kingdom and Switzerland, where the form is shown.
constexpr std::array<std::string_view, 32> REGULATED_COUNTRIES = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
    "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "GB", "CH"};

// Where a locale names only its language, the country that language is mostly spoken in.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> LANGUAGE_COUNTRIES = {{
    {"de", "DE"}, {"fr", "FR"}, {"it", "IT"}, {"es", "ES"}, {"nl", "NL"}, {"pl", "PL"}, {"pt", "PT"}, {"sv", "SE"},
    {"da", "DK"}, {"fi", "FI"}, {"el", "GR"}, {"cs", "CZ"}, {"sk", "SK"}, {"hu", "HU"}, {"ro", "RO"}, {"bg", "BG"},
    {"hr", "HR"}, {"sl", "SI"}, {"et", "EE"}, {"lv", "LV"}, {"lt", "LT"}, {"ga", "IE"}, {"mt", "MT"}, {"nb", "NO"},
}};

}  // namespace

UmpProfile UmpProfile::Read(const nlohmann::json& document, const std::string& source) {
    UmpProfile profile;
    SandboxProfileReader reader(document, source);
    if (reader.Object("", {"geography", "formAvailable", "update", "formLoad", "formShow"}) != nullptr) {
        std::string geography = reader.Choice("geography", {"device", "eea", "other"});
        // Anything but "eea" and "other" ends as Device, where the locale decides.
        profile.geography = geography == "eea" ? Geography::EEA : geography == "other" ? Geography::Other : Geography::Device;
        profile.formAvailable = reader.Bool("formAvailable");
        profile.update = ReadStep(reader, "update");
        profile.formLoad = ReadStep(reader, "formLoad");
        // Showing a form has no latency setting, so it is read here and not with ReadStep, which
        // would also accept that key.
        if (reader.Object("formShow", {"failure", "error"}) != nullptr) {
            profile.formShowFailure = reader.Number("formShow.failure", 0.0, 1.0);
            profile.formShowError = reader.Failure("formShow.error");
        }
    }
    // Taken after the last read so that it covers all of them; UmpSdk checks it before every
    // update.
    profile.error = reader.Error();
    return profile;
}

// An explicit country always beats the language: "pt" alone maps to PT and gives true, while
// "pt_BR" gives BR and false. A language missing from the table, such as "en", leaves the country
// empty, which matches nothing and gives false.
bool UmpProfile::IsEeaLocale(const std::string& locale) {
    std::string language;
    std::string country;
    std::size_t split = locale.find_first_of("_-");
    language = locale.substr(0, split);
    // Without this check npos + 1 would wrap to 0 and the language itself would be taken as the
    // country. Two characters are enough, so "de_DE.UTF-8" still gives "DE".
    if (split != std::string::npos) {
        country = locale.substr(split + 1, 2);
    }
    // The unsigned char parameter matters, because tolower and toupper are undefined for negative
    // values.
    std::transform(language.begin(), language.end(), language.begin(), [](unsigned char c) { return std::tolower(c); });
    std::transform(country.begin(), country.end(), country.begin(), [](unsigned char c) { return std::toupper(c); });
    if (country.empty()) {
        for (const auto& [name, home] : LANGUAGE_COUNTRIES) {
            if (language == name) {
                country = home;
            }
        }
    }
    return std::find(REGULATED_COUNTRIES.begin(), REGULATED_COUNTRIES.end(), country) != REGULATED_COUNTRIES.end();
}

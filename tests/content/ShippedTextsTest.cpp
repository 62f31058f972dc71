/*
 * Checks the localized texts that players see against the shipped language data. The terms come
 * from the labels in the dress-up scene plus two that the screenshot popup shows. One test records
 * their English texts first, then switches through the languages and compares against them. The
 * other checks how the saved message ends in each language.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/services/Resources.h"
#include "platform/localization/LocalizationManager.h"
#include "tests/support/LogCapture.h"

namespace shipped_texts_test {

const std::filesystem::path RESOURCES = std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources";
// Compared as a whole with the manager's own list, so a language added, removed or moved in the
// data must be changed here too.
const std::vector<std::string> LANGUAGES = {"ar", "de", "en", "es", "fr", "hi", "it", "ja", "ko", "pt", "ru", "th", "tr", "zh"};

// Every term a Localize label of the scene asks for.
void CollectLabelTerms(const nlohmann::json& node, std::set<std::string>& terms) {
    if (node.is_object()) {
        // A missing key reads as an empty string, so nodes without a type and labels without a
        // term are passed over.
        if (node.value("type", "") == "Localize" && !node.value("mTerm", "").empty()) {
            terms.insert(node["mTerm"].get<std::string>());
        }
        // Every value is searched, even inside a label that was just recorded, because objects can
        // nest to any depth.
        for (const auto& [key, value] : node.items()) {
            CollectLabelTerms(value, terms);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) {
            CollectLabelTerms(value, terms);
        }
    }
}

std::set<std::string> ShownTerms() {
    std::ifstream scene(RESOURCES / "Scenes" / "GameDressUp.json");
    std::set<std::string> terms = {"ScreenSuccessed", "ScreenFailed"};  // put up by the screenshot popup
    // If the scene cannot be opened, parse() throws on the empty input and the test fails, rather
    // than going on with two terms.
    CollectLabelTerms(nlohmann::json::parse(scene), terms);
    return terms;
}

TEST(ShippedTexts, EveryShownTermReadsInEachOfTheFourteenLanguages) {
    Resources resources(RESOURCES);
    LogCapture log;
    LocalizationManager localization(resources, "en");
    ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(localization.Languages(), LANGUAGES);

    std::set<std::string> terms = ShownTerms();
    // Two terms are fixed above, so at least four more have to come from the scene.
    EXPECT_GE(terms.size(), 6u);
    std::map<std::string, std::string> english;
    for (const std::string& term : terms) {
        std::optional<std::string> text = localization.TryGetTranslation(term);
        ASSERT_TRUE(text.has_value()) << "no term " << term;
        // Must be filled while English is still the current language, as the loop below compares
        // against it.
        english[term] = *text;
    }
    for (const std::string& language : LANGUAGES) {
        localization.SetCurrentLanguage(language);
        // Stops here if the switch did not happen, since the comparisons would then test the wrong
        // language.
        ASSERT_EQ(localization.CurrentLanguageCode(), language);
        for (const std::string& term : terms) {
            std::string text = localization.TryGetTranslation(term).value_or("");
            EXPECT_FALSE(text.empty()) << term << " in " << language;
            // A missing translation falls back to English, so English text here means one is missing.
            if (language != "en") {
                // A translation spelled exactly like the English text fails as well.
                EXPECT_NE(text, english[term]) << term << " is not translated into " << language;
            }
        }
    }
}

TEST(ShippedTexts, TheSavedMessageLeavesRoomForTheQuotedProductName) {
    Resources resources(RESOURCES);
    LocalizationManager localization(resources, "en");
    for (const std::string& language : LANGUAGES) {
        localization.SetCurrentLanguage(language);
        std::string text = localization.TryGetTranslation("ScreenSuccessed").value_or("");
        // The popup appends 'ProductName' directly: the text ends in a space or a full-width colon.
        bool separated = text.ends_with(" ") || text.ends_with("\xEF\xBC\x9A");
        EXPECT_TRUE(separated) << language << ": '" << text << "'";
    }
}

}  // namespace shipped_texts_test

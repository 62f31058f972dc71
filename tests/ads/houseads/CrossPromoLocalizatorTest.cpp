/*
 * Checks how a device locale becomes a language code and how that code picks a text from a list of
 * dictionaries. The helpers build a bridge with a chosen locale and run one lookup through it, so
 * a table of rules needs just a locale, dictionaries and the expected text. Other tests leave the
 * bridge out or call the steps of the lookup directly: collecting codes, searching the list and
 * finding a related code.
 */
#include "ads/houseads/CrossPromoLocalizator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/services/AndroidBridge.h"

namespace localizator_test {

using Dictionary = CrossPromoLocalizator::Dictionary;

AndroidBridge BridgeFor(const std::string& locale) {
    AndroidBridge::Settings settings;
    settings.locale = locale;
    return AndroidBridge(settings);
}

// The list holds pointers into dicts, so the dictionaries must stay alive until Localize has
// returned. The bridge is likewise declared before the localizator that is given its address.
std::optional<std::string> LocalizeFor(const std::string& locale, const std::vector<Dictionary>& dicts) {
    AndroidBridge bridge = BridgeFor(locale);
    CrossPromoLocalizator localizator(&bridge);
    CrossPromoLocalizator::DictList list;
    for (const Dictionary& dict : dicts) {
        list.push_back(&dict);
    }
    // Starts with a value so that a failed lookup has to clear it; left untouched, it would break
    // the check that found agrees with has_value().
    std::optional<std::string> localized = "stale";
    bool found = localizator.Localize(list, localized);
    EXPECT_EQ(found, localized.has_value()) << locale;
    return localized;
}

TEST(CrossPromoLocalizator, DeviceLocaleReadsWithHyphensAtEveryCall) {
    struct Case {
        std::string locale;
        std::string code;
    };
    // Underscores become hyphens and the rest, such as #, stays. An empty locale gives an empty
    // code, not the nullopt returned without a bridge.
    for (const Case& test : {Case{"en_US", "en-US"}, Case{"zh_CN_#Hans", "zh-CN-#Hans"}, Case{"pt", "pt"}, Case{"", ""}}) {
        AndroidBridge bridge = BridgeFor(test.locale);
        EXPECT_EQ(CrossPromoLocalizator(&bridge).CurrentLangCode(), test.code) << test.locale;
    }
    EXPECT_EQ(CrossPromoLocalizator().CurrentLangCode(), std::nullopt);
}

// Every fallback rule: the exact code, its shorter forms, a code of the same language, an alias,
// English, any English; and what wins when several dictionaries answer.
TEST(CrossPromoLocalizator, FollowsEveryFallbackRuleInOrder) {
    struct Case {
        const char* name;
        std::string locale;
        std::vector<Dictionary> dicts;
        std::optional<std::string> expected;
    };
    // A code is looked up in the whole list before a weaker one is tried: with {pt: PT1} before
    // {pt-BR: BR2}, pt_BR gives BR2. Related codes are taken in sorted order: de_AT finds neither
    // de-AT nor de, and de-CH sorts before de-DE, so the result is CH.
    const std::vector<Case> cases = {
        {"exact code first", "pt_BR", {{{"pt-BR", "BR"}, {"pt", "PT"}, {"en", "EN"}}}, "BR"},
        {"two parts fall to the language", "pt_BR", {{{"pt", "PT"}, {"en", "EN"}}}, "PT"},
        {"three parts try the first two, then the language", "zh_TW_#Hant", {{{"zh-TW", "TW"}, {"zh", "ZH"}}}, "TW"},
        {"three parts down to the language", "zh_TW_#Hant", {{{"zh", "ZH"}, {"en", "EN"}}}, "ZH"},
        {"a code of the same language, first in sorted order", "de_AT", {{{"en", "EN"}, {"de-DE", "DE"}, {"de-CH", "CH"}}}, "CH"},
        {"alias iw finds he", "iw_IL", {{{"he", "HE"}, {"en", "EN"}}}, "HE"},
        {"alias he finds iw", "he_IL", {{{"iw", "IW"}, {"en", "EN"}}}, "IW"},
        {"alias in finds id", "in_ID", {{{"id", "ID"}}}, "ID"},
        {"alias no finds nb", "no_NO", {{{"nb", "NB"}, {"en", "EN"}}}, "NB"},
        {"alias found through a longer code", "iw", {{{"he-IL", "HE-IL"}, {"en", "EN"}}}, "HE-IL"},
        {"unknown language gives English", "sw_KE", {{{"fr", "FR"}, {"en", "EN"}}}, "EN"},
        {"no plain English gives the first English code", "sw_KE", {{{"en-US", "US"}, {"en-GB", "GB"}, {"fr", "FR"}}}, "GB"},
        {"no locale goes straight to English", "", {{{"ar", "AR"}, {"en", "EN"}}}, "EN"},
        {"no locale and no plain English", "", {{{"ar", "AR"}, {"en-AU", "AU"}}}, "AU"},
        {"nothing fits", "sw_KE", {{{"fr", "FR"}, {"de", "DE"}}}, std::nullopt},
        {"no dictionaries", "en_US", {}, std::nullopt},
        {"the first dictionary that has the code wins", "ru_RU", {{{"en", "EN1"}}, {{"ru", "RU2"}}, {{"ru", "RU3"}}}, "RU2"},
        {"a later exact code beats an earlier shorter one", "pt_BR", {{{"pt", "PT1"}}, {{"pt-BR", "BR2"}}}, "BR2"},
        {"an earlier exact code beats a later one", "ru", {{{"ru", "RU1"}, {"en", "EN1"}}, {{"ru", "RU2"}}}, "RU1"},
        {"keys match case-sensitively", "RU", {{{"ru", "RU"}, {"en", "EN"}}}, "EN"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(LocalizeFor(test.locale, test.dicts), test.expected) << test.name;
    }
}

TEST(CrossPromoLocalizator, WithoutABridgeOnlyEnglishIsTried) {
    CrossPromoLocalizator localizator;
    Dictionary names = {{"ru", "RU"}, {"en-GB", "GB"}};
    std::optional<std::string> localized;
    EXPECT_TRUE(localizator.Localize({&names}, localized));
    EXPECT_EQ(localized, "GB");
}

TEST(CrossPromoLocalizator, AbsentDictionariesAreSkippedEverywhere) {
    Dictionary french = {{"fr", "FR"}};
    Dictionary english = {{"en", "EN"}, {"fr-CA", "CA"}};
    CrossPromoLocalizator::DictList list = {nullptr, &french, nullptr, &english};
    EXPECT_EQ(CrossPromoLocalizator::GetAllLangs(list), (std::vector<std::string>{"en", "fr", "fr-CA"}));
    std::optional<std::string> value;
    EXPECT_TRUE(CrossPromoLocalizator::FindInDictList("fr-CA", list, value));
    EXPECT_EQ(value, "CA");
    // value still holds CA from the hit above, so this also shows that a miss resets the output.
    EXPECT_FALSE(CrossPromoLocalizator::FindInDictList("de", list, value));
    EXPECT_EQ(value, std::nullopt);
}

TEST(CrossPromoLocalizator, SimilarCodeUsesAliasesOnlyWhenAskedAndNeverMatchesAnEmptyBase) {
    CrossPromoLocalizator localizator;
    // Stops the test if the alias groups differ, since the expectations below rest on iw and he
    // sharing a group.
    ASSERT_EQ(localizator.alternativeCodes, (std::vector<std::vector<std::string>>{{"nb", "no"}, {"he", "iw"}, {"id", "in"}}));
    std::vector<std::string> all = {"en", "he", "he-IL"};
    EXPECT_EQ(localizator.GetSimilarCode("iw-IL", true, all), "he");
    EXPECT_EQ(localizator.GetSimilarCode("iw-IL", false, all), std::nullopt);
    // The part before the hyphen is empty. Bases match by prefix, so an empty one would fit the
    // first code in the list if it were not refused.
    EXPECT_EQ(localizator.GetSimilarCode("-IL", true, all), std::nullopt);
    EXPECT_EQ(localizator.GetSimilarCode("e", false, all), "en");  // a base code matches by prefix
}

}  // namespace localizator_test

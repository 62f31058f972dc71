/*
 * Feeds JSON texts to AppConfigReader::Parse and checks the AppConfig that comes back or the
 * LoadError that is thrown. Small helpers carry most tests: ParseGooglePlay wraps one store block
 * into a whole document, DifferingFields compares two blocks field by field through reflection,
 * and LoadErrorText turns an expected failure into its message. The tests cover defaults, null,
 * store keys, case folding, enumerations and the key paths in errors.
 */
#include "app/core/AppConfigReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/FieldCollector.h"
#include "platform/engine/serialize/LoadError.h"

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Given to each parse as the name of the document; the error tests look for it in the message.
const std::string SOURCE = "AppConfig/test-app";

AppConfig Parse(const std::string& text) { return AppConfigReader::Parse(text, SOURCE); }

// The one store block of a document holding only that block.
MobileStoreConfig ParseGooglePlay(const std::string& block) {
    // The block is spliced in as raw JSON and the two braces close the store map and the document:
    // {"Account": 1} becomes {"MobileStoreConfigs": {"STORE_GOOGLEPLAY": {"Account": 1}}}.
    AppConfig config = Parse(R"({"MobileStoreConfigs": {"STORE_GOOGLEPLAY": )" + block + "}}");
    EXPECT_TRUE(config.MobileStoreConfigs.has_value());
    // EXPECT_TRUE does not stop the function, and ASSERT macros cannot be used where a value is
    // returned, so the missing block is caught here before the optional is dereferenced.
    if (!config.MobileStoreConfigs || !config.MobileStoreConfigs->contains(StoreId::STORE_GOOGLEPLAY)) {
        ADD_FAILURE() << "no STORE_GOOGLEPLAY block";
        return {};
    }
    return config.MobileStoreConfigs->at(StoreId::STORE_GOOGLEPLAY);
}

// Only the kind of `a` picks the branch, so both values must belong to the same field. A kind
// without a branch fails the test and counts as different, so a new kind of field in the block
// needs a case here.
bool SameValue(const FieldValue& a, const FieldValue& b) {
    switch (a.Kind()) {
        case FieldKind::Bool: return a.As<bool>() == b.As<bool>();
        case FieldKind::Int32: return a.As<std::int32_t>() == b.As<std::int32_t>();
        case FieldKind::String: return a.As<std::string>() == b.As<std::string>();
        case FieldKind::Enum: return a.GetEnum() == b.GetEnum();
        case FieldKind::Array: return a.As<std::vector<std::string>>() == b.As<std::vector<std::string>>();
        default: ADD_FAILURE() << "no comparison for this field kind"; return false;
    }
}

// The names of the fields where the two blocks differ.
std::vector<std::string> DifferingFields(MobileStoreConfig a, MobileStoreConfig b) {
    // Both sides are the same type reflected the same way, so entry i stands for the same field
    // left and right; the loop relies on that order and on equal lengths.
    FieldCollector left;
    a.Reflect(left);
    FieldCollector right;
    b.Reflect(right);
    std::vector<std::string> differing;
    for (std::size_t i = 0; i < left.Entries().size(); ++i) {
        if (!SameValue(left.Entries()[i].value, right.Entries()[i].value)) {
            differing.emplace_back(left.Entries()[i].info.name);
        }
    }
    return differing;
}

// Catches only LoadError. Another exception type passes through and fails the test, so callers
// also prove that the parser's own exceptions are translated.
std::string LoadErrorText(const std::string& text) {
    try {
        Parse(text);
    } catch (const LoadError& error) {
        return error.what();
    }
    ADD_FAILURE() << "expected a LoadError for " << text;
    return {};
}

TEST(AppConfigReaderTest, BlockSettingOneFieldKeepsEveryOtherDefault) {
    AppConfig config = Parse(R"({"MobileStoreConfigs": {"STORE_GOOGLEPLAY": {"Admob_idBanner": "banner-7"}}})");

    ASSERT_TRUE(config.MobileStoreConfigs.has_value());
    ASSERT_EQ(config.MobileStoreConfigs->size(), 1u);
    const MobileStoreConfig& block = config.MobileStoreConfigs->at(StoreId::STORE_GOOGLEPLAY);
    EXPECT_EQ(block.Admob_idBanner, "banner-7");
    // Reflection covers the fields nobody listed by hand: a single name in the result means that
    // every other reflected field still equals a default-constructed block.
    EXPECT_THAT(DifferingFields(block, MobileStoreConfig{}), ElementsAre("Admob_idBanner"));
    // The comparison above would pass with whatever the defaults are, so a few of them are pinned
    // to their values here.
    EXPECT_EQ(block.Admob_waitLoadAfterErrorSeconds, 15);
    EXPECT_EQ(block.Admob_appOpenOrientation, ScreenOrientation::Portrait);
    EXPECT_THAT(block.Admob_testDevices, IsEmpty());
    EXPECT_EQ(block.InterstitialColdownSeconds, 0);

    // Sections left out stay absent instead of becoming empty maps, while plain members keep their
    // zero or empty value.
    EXPECT_EQ(config.AppId, "");
    EXPECT_EQ(config.Links, std::nullopt);
    EXPECT_FALSE(config.CrossPromoConfig.has_value());
    EXPECT_EQ(config.LocalizedAppName, std::nullopt);
    EXPECT_EQ(config.LocalizedAppNameStores, std::nullopt);
    EXPECT_EQ(config.OverrideAppID, std::nullopt);
    EXPECT_EQ(config.Rating, 0.0f);
    EXPECT_EQ(config.VotesCount, 0);
}

TEST(AppConfigReaderTest, NullReadsAsLeftOut) {
    AppConfig config = Parse(R"({"Links": null, "CrossPromoConfig": null, "LocalizedAppName": null,
        "MobileStoreConfigs": {"STORE_GOOGLEPLAY": {"Admob_idBanner": null, "Admob_testDevices": null}}})");
    // Null leaves an optional section without a value; inside a block it leaves the text and the
    // list at their empty defaults and raises no type error.
    EXPECT_EQ(config.Links, std::nullopt);
    EXPECT_FALSE(config.CrossPromoConfig.has_value());
    EXPECT_EQ(config.LocalizedAppName, std::nullopt);
    ASSERT_TRUE(config.MobileStoreConfigs.has_value());
    EXPECT_EQ(config.MobileStoreConfigs->at(StoreId::STORE_GOOGLEPLAY).Admob_idBanner, "");
    EXPECT_THAT(config.MobileStoreConfigs->at(StoreId::STORE_GOOGLEPLAY).Admob_testDevices, IsEmpty());
}

TEST(AppConfigReaderTest, StoreKeysByNameOrNumberAddressTheSameEntry) {
    // The number is the enumerator's value written as text: "1" addresses STORE_GOOGLEPLAY and "4"
    // STORE_HUAWEI.
    AppConfig byNumber = Parse(R"({"MobileStoreConfigs": {"1": {"Admob_idBanner": "n"}}, "Links": {"4": "huawei"}})");
    ASSERT_TRUE(byNumber.MobileStoreConfigs.has_value());
    EXPECT_EQ(byNumber.MobileStoreConfigs->at(StoreId::STORE_GOOGLEPLAY).Admob_idBanner, "n");
    EXPECT_EQ(byNumber.Links->at(StoreId::STORE_HUAWEI), "huawei");

    AppConfig both = Parse(R"({"Links": {"1": "x", "STORE_GOOGLEPLAY": "x", "DEFAULT": "d"}})");
    // "1" and "STORE_GOOGLEPLAY" fall on one entry, so three keys leave two. Both carry "x", so
    // the test does not fix which of the two would win.
    EXPECT_EQ(both.Links->size(), 2u);

    struct KeyCase {
        std::string key;
        StoreId store;
    };
    // Names are accepted in any case, and the numbers tried include both ends of the range, 0 and
    // 8.
    for (const KeyCase& test : std::vector<KeyCase>{{"STORE_GOOGLEPLAY", StoreId::STORE_GOOGLEPLAY},
                                                    {"1", StoreId::STORE_GOOGLEPLAY},
                                                    {"store_googleplay", StoreId::STORE_GOOGLEPLAY},
                                                    {"0", StoreId::DEFAULT},
                                                    {"DEFAULT", StoreId::DEFAULT},
                                                    {"8", StoreId::STORE_DISTRIBUTION}}) {
        EXPECT_EQ(AppConfigReader::ParseStoreKey(test.key), test.store) << test.key;
    }
    // The whole key has to match: 9 is just past the last store, and a sign, a space on either
    // side, trailing characters or a mere prefix of a name are refused instead of trimmed or
    // guessed.
    for (const std::string key : {"9", "-1", "", "1x", " 1", "STORE", "STORE_GOOGLEPLAY "}) {
        EXPECT_THROW(AppConfigReader::ParseStoreKey(key), LoadError) << "'" << key << "'";
    }
}

TEST(AppConfigReaderTest, KeysMatchExactlyFirstThenIgnoringCase) {
    // Neither key is spelled like its field, so both are found by the lookup that ignores case.
    MobileStoreConfig folded = ParseGooglePlay(R"({"admob_IDBANNER": "folded", "ACCOUNT": 2})");
    EXPECT_EQ(folded.Admob_idBanner, "folded");
    EXPECT_EQ(folded.Account, AccountId::Account2);

    // The folded spelling stands first in the text and would also match, yet the exact one must
    // win.
    MobileStoreConfig exact = ParseGooglePlay(R"({"admob_idbanner": "folded", "Admob_idBanner": "exact"})");
    EXPECT_EQ(exact.Admob_idBanner, "exact");

    // The same folding applies to the keys of the document itself, not just to those inside a
    // store block.
    AppConfig topLevel = Parse(R"({"mobilestoreconfigs": {"STORE_GOOGLEPLAY": {}}, "votescount": 3})");
    EXPECT_TRUE(topLevel.MobileStoreConfigs.has_value());
    EXPECT_EQ(topLevel.VotesCount, 3);
}

TEST(AppConfigReaderTest, UnknownKeysAreIgnored) {
    // Unknown keys are skipped at both levels whatever they hold: an object with an array in it,
    // or a number under a name that looks like its text neighbours.
    AppConfig config = Parse(R"({"Future": {"x": [1, 2]}, "AppId": "com.example",
        "MobileStoreConfigs": {"STORE_GOOGLEPLAY": {"Admob_idNative": 5, "Admob_idBanner": "b"}}})");
    EXPECT_EQ(config.AppId, "com.example");
    EXPECT_EQ(config.MobileStoreConfigs->at(StoreId::STORE_GOOGLEPLAY).Admob_idBanner, "b");
}

TEST(AppConfigReaderTest, EnumerationsByNumberOrName) {
    // Numbers are the enumerators' own values, so 3 gives LandscapeLeft; names are written without
    // the enumeration's type.
    EXPECT_EQ(ParseGooglePlay(R"({"Admob_appOpenOrientation": 3})").Admob_appOpenOrientation, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(ParseGooglePlay(R"({"Admob_appOpenOrientation": "LandscapeRight"})").Admob_appOpenOrientation,
              ScreenOrientation::LandscapeRight);
    EXPECT_EQ(ParseGooglePlay(R"({"Account": "Account4"})").Account, AccountId::Account4);
    EXPECT_EQ(ParseGooglePlay(R"({"Account": 1})").Account, AccountId::Account1);
}

TEST(AppConfigReaderTest, WrongValuesThrowLoadErrorNamingSourceAndKeyPath) {
    // `title` only labels a failure; `keyPath` is the text that the message must contain.
    struct ErrorCase {
        const char* title;
        std::string document;
        std::string keyPath;
    };
    // Leaves the store map and the document open, so each case that uses it ends with two more
    // closing braces after its block.
    const std::string block = R"({"MobileStoreConfigs": {"STORE_GOOGLEPLAY": )";
    // Paths join the document's keys with dots and put array positions, counted from zero, in
    // brackets. In ["a", 2] the first element is fine and the second fails, which gives
    // Admob_testDevices[1]. When a block or map itself has the wrong shape, the path stops at that
    // key.
    const std::vector<ErrorCase> cases = {
        {"text for a number", block + R"({"InterstitialColdownSeconds": "ten"}}})",
         "MobileStoreConfigs.STORE_GOOGLEPLAY.InterstitialColdownSeconds"},
        {"fraction for an integer", block + R"({"Admob_waitLoadAfterErrorSeconds": 1.5}}})",
         "MobileStoreConfigs.STORE_GOOGLEPLAY.Admob_waitLoadAfterErrorSeconds"},
        {"text for a flag", block + R"({"UnityAds_useChildDirectedTreatment": "yes"}}})",
         "MobileStoreConfigs.STORE_GOOGLEPLAY.UnityAds_useChildDirectedTreatment"},
        {"number for text", block + R"({"Admob_idBanner": 12}}})", "MobileStoreConfigs.STORE_GOOGLEPLAY.Admob_idBanner"},
        {"bad array element", block + R"({"Admob_testDevices": ["a", 2]}}})",
         "MobileStoreConfigs.STORE_GOOGLEPLAY.Admob_testDevices[1]"},
        {"enumeration number out of range", block + R"({"Admob_appOpenOrientation": 9}}})",
         "MobileStoreConfigs.STORE_GOOGLEPLAY.Admob_appOpenOrientation"},
        {"enumeration name unknown", block + R"({"Account": "Account9"}}})", "MobileStoreConfigs.STORE_GOOGLEPLAY.Account"},
        {"block not an object", block + R"([]}})", "MobileStoreConfigs.STORE_GOOGLEPLAY"},
        {"unknown store key", R"({"MobileStoreConfigs": {"STORE_MOON": {}}})", "MobileStoreConfigs.STORE_MOON"},
        {"store map not an object", R"({"Links": ["x"]})", "Links"},
        {"link not text", R"({"Links": {"STORE_GOOGLEPLAY": 3}})", "Links.STORE_GOOGLEPLAY"},
        {"promo list element", R"({"CrossPromoConfig": {"AvailableCrossPromos": {"DEFAULT": [true]}}})",
         "CrossPromoConfig.AvailableCrossPromos.DEFAULT[0]"},
        {"localized name not text", R"({"LocalizedAppName": {"en": {}}})", "LocalizedAppName.en"},
        {"rating as text", R"({"Rating": "4.5"})", "Rating"},
        {"fractional votes", R"({"VotesCount": 2.5})", "VotesCount"},
    };
    for (const ErrorCase& test : cases) {
        SCOPED_TRACE(test.title);
        // Substring matching leaves the wording of the message free, but both the document and the
        // place in it must be named.
        EXPECT_THAT(LoadErrorText(test.document), AllOf(HasSubstr(SOURCE), HasSubstr(test.keyPath)));
    }
}

TEST(AppConfigReaderTest, DocumentThatIsNotAJsonObjectThrowsLoadErrorNamingSource) {
    // Covers valid JSON whose root is not an object as well as malformed and empty text. No key
    // has been reached in these cases, so only the source is expected.
    for (const std::string document : {"[1, 2]", "\"text\"", "null", "{", "{\"AppId\": }", ""}) {
        SCOPED_TRACE(document);
        EXPECT_THAT(LoadErrorText(document), HasSubstr(SOURCE));
    }
}

}  // namespace

/*
 * Follows a language choice from the system to the label on screen. Locale strings are normalized
 * and picked from the environment, the manager loads term files and chooses a translation with
 * English as fallback, and a Localize component writes the result into its Text. Log capture is
 * used where bad input must be reported as well as refused. The Android bridge, which answers from
 * fixed settings, is tested at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "platform/engine/core/IInstanceResolver.h"
#include "platform/engine/core/ManualClock.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/AndroidBridge.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/SystemLocale.h"
#include "platform/engine/ui/Text.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/localization/Localize.h"
#include "platform/localization/LocalizedString.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace localization_test {
namespace {

using dressup_test::LogCapture;
using dressup_test::TempDir;

// OnlyEnglish has no Russian or Portuguese text, so it shows that the fallback works per term and
// not just per language.
constexpr const char* TERMS = R"({"terms": {
    "Hello": {"en": "Hello", "ru": "Привет", "pt": "Olá"},
    "OnlyEnglish": {"en": "Only"}
}})";

// The encoding after '.' and the modifier after '@' are dropped, while a script survives if
// written with "_#", with or without a country: "zh__#Hans" stays whole but "zh_TW_Hant" is
// refused. Refused names, and the neutral C and POSIX, give an empty string.
TEST(SystemLocaleTest, NormalizesPosixLocalesToLanguageAndCountry) {
    struct Case {
        const char* posix;
        const char* expected;
    };
    for (const Case& c : {Case{"en_US.UTF-8", "en_US"}, Case{"pt_BR", "pt_BR"}, Case{"ru", "ru"}, Case{"sr_RS@latin", "sr_RS"},
                          Case{"C", ""}, Case{"POSIX", ""}, Case{"C.UTF-8", ""}, Case{"es_419.UTF-8", "es_419"},
                          Case{"../etc", ""}, Case{"", ""}, Case{"zh_TW_#Hant", "zh_TW_#Hant"}, Case{"zh__#Hans", "zh__#Hans"},
                          Case{"zh_TW_#Ha/t", ""}, Case{"zh_TW_Hant", ""}, Case{"zh__", ""}, Case{"en_1A", ""}}) {
        EXPECT_EQ(SystemLocale::Normalize(c.posix), c.expected) << c.posix;
    }
    // A well-formed start does not excuse an endless country part.
    EXPECT_EQ(SystemLocale::Normalize("en_" + std::string(100 * 1024, 'A')), "");
    // The language comes back in lower case, and either '_' or '-' ends it.
    EXPECT_EQ(SystemLocale::LanguageOf("PT_br"), "pt");
    EXPECT_EQ(SystemLocale::LanguageOf("zh-TW"), "zh");
}

TEST(SystemLocaleTest, EnvironmentFollowsThePosixPrecedence) {
    ::unsetenv("LANGUAGE");
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    // LC_ALL is set but empty, which counts as unset, so LC_MESSAGES decides ahead of LANG.
    EXPECT_EQ(SystemLocale::FromEnvironment(), "de_DE");
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(SystemLocale::FromEnvironment(), "ja_JP");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANG");
    EXPECT_EQ(SystemLocale::FromEnvironment(), "");
}

// LANGUAGE, GNU's list of preferences, comes first, its first usable entry; the platform's own
// preference (SDL's, on systems without the variables) comes last.
TEST(SystemLocaleTest, LanguageListComesFirstAndThePlatformPreferenceLast) {
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    ::setenv("LANGUAGE", "C:../x:pt_BR:pt", 1);
    // Neither "C" nor "../x" yields a locale, so the third entry is the first usable one.
    EXPECT_EQ(SystemLocale::FromEnvironment(), "pt_BR");
    ::setenv("LANGUAGE", "", 1);
    EXPECT_EQ(SystemLocale::FromEnvironment(), "fr_FR");
    // The argument is the platform's preference and gives way to anything the environment offers.
    EXPECT_EQ(SystemLocale::Resolve("ko_KR"), "fr_FR");
    ::unsetenv("LANGUAGE");
    ::unsetenv("LANG");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(SystemLocale::Resolve("ko_KR"), "ko_KR");
    // The platform's answer goes through the same checks as the variables.
    EXPECT_EQ(SystemLocale::Resolve("../etc"), "");
    EXPECT_EQ(SystemLocale::Resolve(""), "");
}

TEST(LocalizationManagerTest, PicksTheLocaleLanguageAndFallsBackToEnglish) {
    LocalizationManager manager;
    ASSERT_TRUE(manager.AddTerms(TERMS, "Localization/Test"));
    struct Case {
        const char* locale;
        const char* language;
        const char* hello;
        const char* onlyEnglish;
    };
    // A regional locale finds its plain language, pt_BR giving pt. A language the terms do not
    // have, or no locale at all, gives English.
    for (const Case& c : {Case{"ru_RU", "ru", "Привет", "Only"}, Case{"pt_BR", "pt", "Olá", "Only"},
                          Case{"ko_KR", "en", "Hello", "Only"}, Case{"", "en", "Hello", "Only"}}) {
        manager.SetCurrentLanguage(c.locale);
        EXPECT_EQ(manager.CurrentLanguageCode(), c.language) << c.locale;
        EXPECT_EQ(manager.GetTranslation("Hello"), c.hello) << c.locale;
        EXPECT_EQ(manager.GetTranslation("OnlyEnglish"), c.onlyEnglish) << c.locale;
    }
}

TEST(LocalizationManagerTest, UnknownTermShowsItsKeyAndIsReportedOnce) {
    LogCapture log;
    LocalizationManager manager;
    EXPECT_FALSE(manager.TryGetTranslation("Missing"));
    EXPECT_EQ(manager.GetTranslation("Missing"), "Missing");
    EXPECT_EQ(manager.GetTranslation("Missing"), "Missing");
    EXPECT_EQ(LocalizedString("Missing").ToString(manager), "Missing");
    int warnings = 0;
    // Several lookups of the same key must leave a single warning, or a label refreshed often
    // would fill the log. Other warnings are not counted here.
    for (const std::string& line : log.Warnings()) {
        warnings += line.find("'Missing'") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

TEST(LocalizationManagerTest, TermNamesInTheLogCanNeitherForgeLinesNorFloodIt) {
    LogCapture log;
    LocalizationManager manager;
    // The raw string keeps the backslashes, so it is the JSON parser that turns these escapes into
    // real escape, carriage return and newline characters inside the term name.
    const std::string forged = R"(x\u001b[2K\rERROR: forged\nERROR: also)";
    const std::string terms = R"({"terms": {")" + forged + R"(": {"en": "a"}}})";
    ASSERT_TRUE(manager.AddTerms(terms, "Localization/A"));
    EXPECT_TRUE(manager.AddTerms(terms, "Localization/B"));  // the term again: an error naming it
    // Refused because a term's value must be an object. Its name of 100 KiB must be shortened in
    // the error, which the size check below enforces.
    EXPECT_FALSE(manager.AddTerms(R"({"terms": {")" + std::string(100 * 1024, 'x') + R"(": 1}})", "Localization/C"));
    manager.GetTranslation("y\r\nERROR: forged");
    // One error comes from the repeated term in B and one from C. The single warning is for the
    // unknown key looked up last.
    ASSERT_EQ(log.Errors().size(), 2u);
    ASSERT_EQ(log.Warnings().size(), 1u);
    std::vector<std::string> lines = log.Errors();
    lines.push_back(log.Warnings()[0]);
    for (const std::string& line : lines) {
        EXPECT_LT(line.size(), 3000u);
        // On platforms where char is signed, bytes above 0x7F are negative; the lower bound keeps
        // them from being taken for control characters.
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) { return c >= 0 && c < 0x20; })) << line.substr(0, 200);
    }
    // The first error is the one about the repeated term, and its control characters must appear
    // as visible escapes.
    EXPECT_NE(lines[0].find("\\x1B[2K\\x0DERROR: forged\\x0AERROR: also"), std::string::npos) << lines[0];
}

TEST(LocalizationManagerTest, BadFilesAreRefusedWithTheirNameAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The cases go inwards one level at a time: broken JSON, a root that is no object, an extra
    // root key, a term that is no object, a translation that is no string, and a language code
    // with a space.
    for (const Case& c :
         {Case{"{", "Localization/Bad"}, Case{"[]", "\"terms\""}, Case{R"({"terms": {}, "extra": 1})", "\"terms\""},
          Case{R"({"terms": {"A": "text"}})", "term 'A'"}, Case{R"({"terms": {"A": {"en": 5}}})", "language 'en'"},
          Case{R"({"terms": {"A": {"e n": "x"}}})", "language 'e n'"}}) {
        LogCapture log;
        LocalizationManager manager;
        EXPECT_FALSE(manager.AddTerms(c.text, "Localization/Bad")) << c.text;
        // One error for each refused file, and it names both the file and the faulty part.
        ASSERT_EQ(log.Errors().size(), 1u) << c.text;
        EXPECT_NE(log.Errors()[0].find("Localization/Bad"), std::string::npos);
        EXPECT_NE(log.Errors()[0].find(c.fragment), std::string::npos) << log.Errors()[0];
        EXPECT_FALSE(manager.HasTerm("A"));
    }
}

// Directory listings have no guaranteed order, so expecting A's text means that files are taken by
// name. B's repeated T costs one error, yet its new term U is still added, and the text file is
// ignored.
TEST(LocalizationManagerTest, LoadsEveryFileOfTheFolderAndKeepsTheFirstOfATwiceDefinedTerm) {
    TempDir folder;
    std::filesystem::create_directories(folder.Path() / "Localization");
    std::ofstream(folder.Path() / "Localization" / "A.json") << R"({"terms": {"T": {"en": "from A"}}})";
    std::ofstream(folder.Path() / "Localization" / "B.json") << R"({"terms": {"T": {"en": "from B"}, "U": {"en": "u"}}})";
    std::ofstream(folder.Path() / "Localization" / "notes.txt") << "not terms";
    LogCapture log;
    LocalizationManager manager(Resources(folder.Path()), "en_GB");
    EXPECT_EQ(manager.GetTranslation("T"), "from A");
    EXPECT_EQ(manager.GetTranslation("U"), "u");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Localization/B"), std::string::npos);
}

// Serves the localization manager and a text rasterizer to injected components.
class Services final : public IInstanceResolver {
public:
    explicit Services(LocalizationManager& localization) : _localization(localization) {}
    // The caller gets a bare address with its type erased, so it has to be that of an object of
    // exactly the requested type. An unknown type throws, which makes a component with an
    // unexpected dependency fail loudly.
    void* ResolveRaw(std::type_index type, const std::type_info& info) override {
        if (type == std::type_index(typeid(LocalizationManager))) {
            return &_localization;
        }
        if (type == std::type_index(typeid(TextRasterizer))) {
            return &_rasterizer;
        }
        throw std::runtime_error(std::string("no binding for ") + info.name());
    }

private:
    // Held by reference, so the manager must outlive this resolver.
    LocalizationManager& _localization;
    TextRasterizer _rasterizer;
};

TEST(LocalizeTest, ShowsItsTermAndFollowsLanguageChangesWhileEnabled) {
    LocalizationManager manager;
    manager.AddTerms(TERMS, "Localization/Test");
    Services services(manager);
    // Declared after the manager and the resolver so that it is destroyed before them, while its
    // components may still refer to both.
    World world(std::make_unique<ManualClock>());
    world.SetInstanceResolver(&services);
    SceneObject& label = world.CreateObject("Label");
    Text& text = label.AddComponent<Text>();
    Localize& localize = label.AddComponent<Localize>();
    // Setting the term updates the label at once, with no world step.
    localize.SetTerm("Hello");
    EXPECT_EQ(text.GetText(), "Hello");

    manager.SetCurrentLanguage("ru");
    EXPECT_EQ(text.GetText(), "Привет");

    // An inactive label misses the change to Portuguese and keeps its Russian text, then catches
    // up when it is activated.
    label.SetActive(false);
    manager.SetCurrentLanguage("pt");
    EXPECT_EQ(text.GetText(), "Привет");
    label.SetActive(true);
    EXPECT_EQ(text.GetText(), "Olá");

    // A forced pass restores a label something else overwrote; an unforced one leaves it.
    text.SetText("changed");
    // True even though the label is left alone: the result does not say whether the text changed.
    EXPECT_TRUE(localize.OnLocalize());
    EXPECT_EQ(text.GetText(), "changed");
    EXPECT_TRUE(localize.OnLocalize(true));
    EXPECT_EQ(text.GetText(), "Olá");
}

TEST(AndroidBridgeTest, AnswersTheDeviceFactsFromItsSettings) {
    LogCapture log;
    AndroidBridge bridge({30, false, "en_US"});
    EXPECT_EQ(bridge.GetStaticIntField(AndroidBridge::BUILD_VERSION_CLASS, "SDK_INT"), 30);
    // The version number belongs to the nested version class, so asking the outer class gives no
    // value and logs one error.
    EXPECT_FALSE(bridge.GetStaticIntField("android.os.Build", "SDK_INT"));
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(bridge.HasUserAuthorizedPermission(AndroidBridge::WRITE_EXTERNAL_STORAGE));
    bridge.RequestUserPermission(AndroidBridge::WRITE_EXTERNAL_STORAGE);
    // Requests are counted per permission, so a test can tell that one was made.
    EXPECT_EQ(bridge.PermissionRequestCount(AndroidBridge::WRITE_EXTERNAL_STORAGE), 1);
    EXPECT_EQ(bridge.DefaultLocaleString(), "en_US");
    EXPECT_TRUE(AndroidBridge({33, true, ""}).HasUserAuthorizedPermission(AndroidBridge::WRITE_EXTERNAL_STORAGE));
}

}  // namespace
}  // namespace localization_test

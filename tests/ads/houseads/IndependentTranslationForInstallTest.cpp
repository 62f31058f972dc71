/*
 * Checks the word for "Install" that a house-ad label shows for a device locale. A plain test pins
 * the language table, while the fixture builds a text label with its translation component,
 * activates it and hands back the text for the tests to read. A bridge holding one locale feeds
 * each label. The localization manager's current language does not pick the word; a change of it
 * merely makes the label write its word again.
 */
#include "ads/houseads/IndependentTranslationForInstall.h"

#include <gtest/gtest.h>

#include "ads/houseads/LocalizationIgnore.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace install_translation_test {

TEST(IndependentTranslationForInstall, TheInstallTableHoldsExactlyItsThirtySevenEntriesInOrder) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"en", "Install"},     {"ar", "ثَبَّتَ"},          {"hu", "Telepítés"},   {"vi", "Cài đặt"},    {"el", "Εγκατάσταση"},
        {"da", "Installer"},   {"he", "להתקין"},       {"id", "Install"},     {"es", "Instalar"},   {"it", "Installare"},
        {"ca", "Install"},     {"zh", "安装"},         {"zh-CN", "安裝"},     {"zh-Hans", "安装"},  {"zh-HK", "安裝"},
        {"zh-TW", "安裝"},     {"zh-Hant", "安裝"},    {"ko", "설치하다"},    {"ms", "Pasang"},     {"de", "Installieren"},
        {"nl", "Installeren"}, {"nb", "Installer"},    {"pl", "Zainstaluj"},  {"pt", "Instalar"},   {"ro", "Instalează"},
        {"ru", "Установить"},  {"sk", "Inštalovať"},   {"th", "ติดตั้ง"},        {"tr", "Düzenlemek"}, {"uk", "Установити"},
        {"fi", "Asenna"},      {"fr", "Installer"},    {"hi", "स्थापित करना"}, {"hr", "Instaliraj"}, {"cs", "Nainstalovat"},
        {"sv", "Installera"},  {"ja", "インストール"},
    };
    EXPECT_EQ(IndependentTranslationForInstall::InstallTable(), expected);
}

TEST(LocalizationIgnore, ListsOnlyKorean) { EXPECT_EQ(LocalizationIgnore::List(), (std::vector<std::string>{"ko"})); }

// The label on its own object, in the device language, re-applied when the game's language changes.
class InstallLabel : public ui_test::UiFixture {
protected:
    // This body runs before the members below are destroyed, and the world sits in the base class,
    // so it would otherwise outlive the localization manager its labels are subscribed to.
    ~InstallLabel() override { world->Shutdown(); }  // the labels unsubscribe while the services live

    Text& LabelFor(const std::string& locale) {
        AndroidBridge::Settings settings;
        settings.locale = locale;
        bridges.push_back(std::make_unique<AndroidBridge>(settings));
        resolver.Bind(*bridges.back());
        resolver.Bind(localization);
        resolver.Bind(rasterizer);
        SceneObject& object = world->CreateObject("Install " + locale, canvasObject);
        // Kept inactive until rect, text and translation are attached, so activation finds the
        // text in place.
        object.SetActive(false);
        object.AddComponent<RectTransform>();
        Text& text = object.AddComponent<Text>();
        object.AddComponent<IndependentTranslationForInstall>();
        object.SetActive(true);
        return text;
    }

    TextRasterizer rasterizer;
    LocalizationManager localization;
    std::vector<std::unique_ptr<AndroidBridge>> bridges;
};

TEST_F(InstallLabel, ShowsTheDeviceLanguageThroughTheFallbacks) {
    struct Case {
        std::string locale;
        std::string text;
    };
    // iw and no have no table entry yet give the he and nb words; sw and the empty locale end at
    // Install. zh_CN_#Hans yields the zh-CN word, not the differing zh-Hans one, so the region
    // decides.
    for (const Case& test : {Case{"ru_RU", "Установить"}, Case{"zh_TW_#Hant", "安裝"}, Case{"zh_CN_#Hans", "安裝"},
                             Case{"iw_IL", "להתקין"}, Case{"no_NO", "Installer"}, Case{"pt_BR", "Instalar"},
                             Case{"tr_TR", "Düzenlemek"}, Case{"sw_KE", "Install"}, Case{"", "Install"}}) {
        EXPECT_EQ(LabelFor(test.locale).GetText(), test.text) << test.locale;
    }
}

TEST_F(InstallLabel, TheLanguageChangeNoticeAppliesItAgainAndTheArgumentIsIgnored) {
    Text& text = LabelFor("de_DE");
    auto& install = *text.GetComponent<IndependentTranslationForInstall>();
    ASSERT_TRUE(localization.AddTerms(R"({"terms": {"Hello": {"en": "Hello", "fr": "Bonjour"}}})", "test terms"));
    // Overwritten first, because the label already reads Installieren and the check would pass
    // without any notice.
    text.SetText("changed");
    localization.SetCurrentLanguage("fr");  // the game's language, not the device's
    EXPECT_EQ(text.GetText(), "Installieren");
    // No reset here: a used argument would leave the Japanese word.
    install.Translate("ja");
    EXPECT_EQ(text.GetText(), "Installieren");
    text.SetText("changed");
    EXPECT_TRUE(install.InvokeOperation("OnLocalizedCallback", nullptr));
    EXPECT_EQ(text.GetText(), "Installieren");
}

}  // namespace install_translation_test

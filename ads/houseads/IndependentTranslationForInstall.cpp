/*
 * Keeps an "Install" label in the device language. The constructor loads the fixed table into one
 * dictionary, and Translate hands that to the localizator and writes the result on the label. This
 * happens at every enable and, while subscribed, whenever the localization event fires. Construct
 * has to run before enabling: without it there is no event to subscribe to and no device language,
 * so the label shows the English word.
 */
#include "ads/houseads/IndependentTranslationForInstall.h"

#include "platform/localization/LocalizationManager.h"

const std::vector<std::pair<std::string, std::string>>& IndependentTranslationForInstall::InstallTable() {
    // Kept exactly as shipped, including zh-CN in the traditional script and tr's wording.
    // One language a line reads better than packed columns.
    // clang-format off
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"en", "Install"},
        {"ar", "ثَبَّتَ"},
        {"hu", "Telepítés"},
        {"vi", "Cài đặt"},
        {"el", "Εγκατάσταση"},
        {"da", "Installer"},
        {"he", "להתקין"},
        {"id", "Install"},
        {"es", "Instalar"},
        {"it", "Installare"},
        {"ca", "Install"},
        {"zh", "安装"},
        {"zh-CN", "安裝"},
        {"zh-Hans", "安装"},
        {"zh-HK", "安裝"},
        {"zh-TW", "安裝"},
        {"zh-Hant", "安裝"},
        {"ko", "설치하다"},
        {"ms", "Pasang"},
        {"de", "Installieren"},
        {"nl", "Installeren"},
        {"nb", "Installer"},
        {"pl", "Zainstaluj"},
        {"pt", "Instalar"},
        {"ro", "Instalează"},
        {"ru", "Установить"},
        {"sk", "Inštalovať"},
        {"th", "ติดตั้ง"},
        {"tr", "Düzenlemek"},
        {"uk", "Установити"},
        {"fi", "Asenna"},
        {"fr", "Installer"},
        {"hi", "स्थापित करना"},
        {"hr", "Instaliraj"},
        {"cs", "Nainstalovat"},
        {"sv", "Installera"},
        {"ja", "インストール"},
    };
    // clang-format on
    return table;
}

IndependentTranslationForInstall::IndependentTranslationForInstall() {
    const auto& table = InstallTable();
    // The map sorts the codes, so the table's order has no influence on which one is matched.
    dicts.emplace_back(table.begin(), table.end());
}

void IndependentTranslationForInstall::Construct(AndroidBridge& androidBridge, LocalizationManager& localization) {
    _localizator.SetAndroidBridge(&androidBridge);
    _localization = &localization;
}

void IndependentTranslationForInstall::Reflect(FieldVisitor& fields) {
    fields.Require<Text>();
    fields.Field("text", text, FieldFlags::AutoLink | FieldFlags::CanBeNull);
    fields.Operation("OnLocalizedCallback", &IndependentTranslationForInstall::OnLocalizedCallback);
}

// A device set to "no-NO" finds no key beginning with "no", moves to the alias "nb" and shows
// "Installer". One set to "bg-BG" has no match at all and gets the English "Install".
void IndependentTranslationForInstall::Translate(const std::string& langCode) {
    (void)langCode;
    if (text.IsEmpty()) {
        text = GetComponent<Text>();
    }
    Text* label = text.Get();
    if (label == nullptr) {
        return;
    }
    CrossPromoLocalizator::DictList list;
    for (const auto& dict : dicts) {
        list.push_back(&dict);
    }
    std::optional<std::string> localized;
    label->SetText(_localizator.Localize(list, localized) ? *localized : NOT_TRANSLATED);
}

void IndependentTranslationForInstall::OnLocalizedCallback() { Translate(""); }

void IndependentTranslationForInstall::OnEnable() {
    // A negative id means not subscribed, so enabling twice in a row does not register the
    // callback twice. Translate runs after this in any case, because events raised while the
    // component was disabled were not received.
    if (_localization != nullptr && _subscription < 0) {
        _subscription = _localization->OnLocalizeEvent().Subscribe([this] { OnLocalizedCallback(); });
    }
    Translate("");
}

// The callback captures this component, so it is removed while disabled; resetting the id to -1
// lets the next OnEnable subscribe again.
void IndependentTranslationForInstall::OnDisable() {
    if (_localization != nullptr && _subscription >= 0) {
        _localization->OnLocalizeEvent().Unsubscribe(_subscription);
    }
    _subscription = -1;
}

#pragma once
#include <string>

#include "ads/houseads/CrossPromoLocalizator.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/services/AndroidBridge.h"
#include "platform/engine/ui/Text.h"
#include "platform/localization/LocalizationManager.h"
#include "util/CheckedBehaviour.h"

// Shows the word "Install" in the device language on its label, whatever the game's language.
class IndependentTranslationForInstall final : public CheckedBehaviour {
    COMPONENT(IndependentTranslationForInstall, CheckedBehaviour)

public:
    static constexpr const char* NOT_TRANSLATED = "not translated";

    Ref<Text> text;

    IndependentTranslationForInstall();
    void Construct(AndroidBridge& androidBridge, LocalizationManager& localization);

    // The argument is ignored: the language is always the device's.
    void Translate(const std::string& langCode);
    void OnLocalizedCallback();

    // The fixed "Install" table, in its order.
    static const std::vector<std::pair<std::string, std::string>>& InstallTable();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& fields);

private:
    CrossPromoLocalizator _localizator;
    // One dictionary: the "Install" table.
    std::vector<CrossPromoLocalizator::Dictionary> dicts;
    LocalizationManager* _localization = nullptr;  // owned by the container, which outlives scenes
    int _subscription = -1;
};

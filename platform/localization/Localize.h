#pragma once
#include <string>

#include "platform/engine/core/Component.h"

#include "platform/localization/LocalizationManager.h"

// Shows its term, translated, in the text label of its own object, and shows it again whenever
// the language changes.
class Localize final : public Component {
    COMPONENT(Localize, Component)

public:
    void Construct(LocalizationManager& localization) { _localization = &localization; }

    std::string mTerm;

    void SetTerm(std::string term);
    // Puts the translation into the label now; unless forced, only when the language or the term
    // changed since the last time. False when there is nothing to show it in or with.
    bool OnLocalize(bool force = false);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& fields);

private:
    LocalizationManager* _localization = nullptr;  // owned by the app, which outlives every scene
    std::string _shownLanguage;
    std::string _shownTerm;
    int _subscription = -1;
};

/*
 * Connects a label to the language event of the manager. OnEnable() subscribes and refreshes at
 * once, since changes made while disabled went unheard; OnDisable() unsubscribes, because the
 * subscribed lambda holds `this`. The manager must be set through Construct() before enabling, or
 * no subscription is made.
 */
#include "platform/localization/Localize.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/localization/LocalizationManager.h"

void Localize::SetTerm(std::string term) {
    mTerm = std::move(term);
    OnLocalize();
}

bool Localize::OnLocalize(bool force) {
    if (_localization == nullptr || mTerm.empty()) {
        return false;
    }
    Text* label = GetSceneObject().GetComponent<Text>();
    if (label == nullptr) {
        return false;
    }
    const std::string& language = _localization->CurrentLanguageCode();
    // An unchanged language and term leave the label untouched, so text put there by other code
    // stays until a forced call.
    if (!force && language == _shownLanguage && mTerm == _shownTerm) {
        return true;
    }
    label->SetText(_localization->GetTranslation(mTerm));
    _shownLanguage = language;
    _shownTerm = mTerm;
    return true;
}

void Localize::OnEnable() {
    // A negative token means not subscribed, so enabling twice does not subscribe twice.
    if (_localization != nullptr && _subscription < 0) {
        _subscription = _localization->OnLocalizeEvent().Subscribe([this] { OnLocalize(); });
    }
    OnLocalize();
}

void Localize::OnDisable() {
    if (_localization != nullptr && _subscription >= 0) {
        _localization->OnLocalizeEvent().Unsubscribe(_subscription);
    }
    _subscription = -1;
}

void Localize::Reflect(FieldVisitor& fields) { fields.Field("mTerm", mTerm, FieldFlags::CanBeEmpty); }

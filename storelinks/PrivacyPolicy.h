#pragma once
#include <string_view>

#include "util/CheckedBehaviour.h"

#include "parentalgate/IParentalGate.h"
#include "platform/engine/services/UrlOpener.h"
#include "storelinks/StoreLinksSettings.h"

// Opens the maker's privacy-policy page; a button's click calls OpenPrivacyPolicyURL.
class PrivacyPolicy final : public CheckedBehaviour {
    COMPONENT(PrivacyPolicy, CheckedBehaviour)

public:
    void Construct(UrlOpener& urlOpener, const StoreLinksSettings& settings, IParentalGate& parentalGate) {
        _urlOpener = &urlOpener;
        _settings = &settings;
        _parentalGate = &parentalGate;
    }

    void OpenPrivacyPolicyURL();

protected:
    void Reflect(FieldVisitor& fields) { fields.Operation("OpenPrivacyPolicyURL", &PrivacyPolicy::OpenPrivacyPolicyURL); }

private:
    UrlOpener* _urlOpener = nullptr;                // owned by the app, which outlives every scene
    const StoreLinksSettings* _settings = nullptr;  // likewise
    IParentalGate* _parentalGate = nullptr;         // likewise
};

/*
 * Opens the privacy policy address once the parental gate passes, after checking that Construct
 * supplied all three services.
 */
#include "storelinks/PrivacyPolicy.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/services/UrlOpener.h"
#include "storelinks/StoreLinksSettings.h"

void PrivacyPolicy::OpenPrivacyPolicyURL() {
    if (_urlOpener == nullptr || _settings == nullptr || _parentalGate == nullptr) {
        Log::Error(PrintScriptLocation() + ": its services were not injected; the privacy policy is not opened");
        return;
    }
    // The component may be gone when the gate answers, so the callback checks a Ref instead of
    // holding this.
    Ref<PrivacyPolicy> self = this;
    _parentalGate->RequestPass([self]() {
        if (PrivacyPolicy* policy = self.Get()) {
            policy->_urlOpener->OpenURL(policy->_settings->privacyPolicy);
        }
    });
}

#include "storelinks/PrivacyPolicy.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/services/UrlOpener.h"
#include "storelinks/StoreLinksSettings.h"

bool PrivacyPolicy::InvokeOperation(std::string_view name, SceneObject* argument) {
    (void)argument;
    if (name != "OpenPrivacyPolicyURL") {
        return false;
    }
    OpenPrivacyPolicyURL();
    return true;
}

void PrivacyPolicy::OpenPrivacyPolicyURL() {
    if (_urlOpener == nullptr || _settings == nullptr) {
        Log::Error(PrintScriptLocation() + ": no address opener was injected; the privacy policy is not opened");
        return;
    }
    _urlOpener->OpenURL(_settings->privacyPolicy);
}

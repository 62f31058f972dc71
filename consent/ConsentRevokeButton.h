#pragma once
#include "consent/IConsentService.h"
#include "platform/engine/core/Component.h"

// Offers the consent form again, shown only while the consent flow says a revoke makes sense.
class ConsentRevokeButton final : public Component {
    COMPONENT(ConsentRevokeButton, Component)

public:
    void Construct(IConsentService& consentService) { _consentService = &consentService; }

    void UpdateButton();
    void ControlActive(bool value);
    void OnClick_Revoke();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    IConsentService* _consentService = nullptr;  // process-wide, bound in the container
    int _updateSubscription = -1;
    int _clickSubscription = -1;
};

#pragma once
#include "storelinks/AStoreLinkButton.h"
#include "storelinks/IRateService.h"

// The rate button: shown only where the target store can rate, and rates on a click.
class BtnRate final : public AStoreLinkButton {
    COMPONENT(BtnRate, AStoreLinkButton)

public:
    void Construct(IRateService& rateService, IParentalGate& parentalGate) {
        _rateService = &rateService;
        SetParentalGate(parentalGate);
    }

protected:
    void OnAwake() override;
    void OpenLink() override;

private:
    void OnRateAvailiableState(bool available);

    IRateService* _rateService = nullptr;  // a process-wide service: it outlives every scene
};

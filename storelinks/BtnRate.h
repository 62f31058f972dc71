#pragma once
#include "parentalgate/IParentalGate.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Button.h"
#include "util/CheckedBehaviour.h"

#include "storelinks/IRateService.h"

// The rate button: shown only where the target store can rate, and rates on a click.
class BtnRate final : public CheckedBehaviour {
    COMPONENT(BtnRate, CheckedBehaviour)

public:
    void Construct(IRateService& rateService, IParentalGate& parentalGate) {
        _rateService = &rateService;
        _parentalGate = &parentalGate;
    }
    void Click();

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& fields);

private:
    void OnRateAvailiableState(bool available);

    Ref<Button> _btn;
    int _clickSubscription = -1;
    IRateService* _rateService = nullptr;
    IParentalGate* _parentalGate = nullptr;  // likewise  // a process-wide service: it outlives every scene
};

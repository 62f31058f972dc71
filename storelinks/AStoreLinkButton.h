#pragma once
#include "parentalgate/IParentalGate.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Button.h"
#include "util/CheckedBehaviour.h"

// A button that leaves the game: its click asks the parental gate, and only a passed gate runs
// the link. The button may be gone by the time an adult answers.
class AStoreLinkButton : public CheckedBehaviour {
    COMPONENT(AStoreLinkButton, CheckedBehaviour)

public:
    void Click();

protected:
    void SetParentalGate(IParentalGate& parentalGate) { _parentalGate = &parentalGate; }
    // What a passed gate does.
    virtual void OpenLink() {}
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& fields);

    Ref<Button> _btn;

private:
    int _clickSubscription = -1;
    IParentalGate* _parentalGate = nullptr;  // a process-wide service: it outlives every scene
};

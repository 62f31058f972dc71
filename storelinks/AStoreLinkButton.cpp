/*
 * Puts the parental gate between a button's click and the link a subclass opens. OnEnable
 * subscribes Click, OnDisable undoes it, and Click hands the gate a callback that runs OpenLink.
 */
#include "storelinks/AStoreLinkButton.h"

void AStoreLinkButton::Reflect(FieldVisitor& fields) {
    fields.Require<Button>();
    fields.Field("_btn", _btn, FieldFlags::Private | FieldFlags::AutoLink);
}

void AStoreLinkButton::OnEnable() {
    // A negative id means not subscribed; without this check a repeated enable would make one
    // click ask twice.
    if (Button* button = _btn.Get(); button != nullptr && _clickSubscription < 0) {
        _clickSubscription = button->OnClick().Subscribe([this]() { Click(); });
    }
}

void AStoreLinkButton::OnDisable() {
    if (Button* button = _btn.Get(); button != nullptr && _clickSubscription >= 0) {
        button->OnClick().Unsubscribe(_clickSubscription);
    }
    _clickSubscription = -1;
}

void AStoreLinkButton::Click() {
    if (_parentalGate == nullptr) {
        return;
    }
    Ref<AStoreLinkButton> self = this;
    _parentalGate->RequestPass([self]() {
        if (AStoreLinkButton* button = self.Get()) {
            button->OpenLink();
        }
    });
}

#include "storelinks/BtnRate.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "storelinks/IRateService.h"

void BtnRate::Reflect(FieldVisitor& fields) {
    fields.Require<Button>();
    fields.Field("_btn", _btn, FieldFlags::Private | FieldFlags::AutoLink);
}

void BtnRate::OnAwake() {
    if (Button* button = _btn.Get()) {
        button->SetInteractable(false);
    }
    if (_rateService == nullptr) {
        Log::Error(PrintScriptLocation() + ": no rate service was injected; the button stays off");
        GetSceneObject().SetActive(false);
        return;
    }
    _rateService->GetRateAvailiableState([this](bool available) { OnRateAvailiableState(available); });
}

void BtnRate::OnRateAvailiableState(bool available) {
    if (!available) {
        GetSceneObject().SetActive(false);
        return;
    }
    if (Button* button = _btn.Get()) {
        button->SetInteractable(true);
    }
}

void BtnRate::OnEnable() {
    if (Button* button = _btn.Get(); button != nullptr && _clickSubscription < 0) {
        _clickSubscription = button->OnClick().Subscribe([this]() { Click(); });
    }
}

void BtnRate::OnDisable() {
    if (Button* button = _btn.Get(); button != nullptr && _clickSubscription >= 0) {
        button->OnClick().Unsubscribe(_clickSubscription);
    }
    _clickSubscription = -1;
}

// Only a grown-up who answered the gate leaves the game; the button may be gone by then.
void BtnRate::Click() {
    if (_rateService == nullptr || _parentalGate == nullptr) {
        return;
    }
    Ref<BtnRate> self = this;
    _parentalGate->RequestPass([self]() {
        if (BtnRate* button = self.Get()) {
            button->_rateService->Rate();
        }
    });
}

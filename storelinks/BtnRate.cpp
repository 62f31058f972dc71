/*
 * Keeps the rate button unclickable until the service says the store can rate, and switches the
 * object off if it cannot. Construct has to run before OnAwake.
 */
#include "storelinks/BtnRate.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"

void BtnRate::OnAwake() {
    // Disabled before the service is asked, because the answer may arrive inside that call and
    // must have the last word.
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

void BtnRate::OpenLink() { _rateService->Rate(); }

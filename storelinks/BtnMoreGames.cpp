#include "storelinks/BtnMoreGames.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "storelinks/IMoreGamesService.h"

void BtnMoreGames::Reflect(FieldVisitor& fields) {
    fields.Require<Button>();
    fields.Field("_btn", _btn, FieldFlags::Private | FieldFlags::AutoLink);
}

void BtnMoreGames::OnAwake() {
    if (_moreGamesService == nullptr) {
        Log::Error(PrintScriptLocation() + ": no more-games service was injected; the button stays off");
        GetSceneObject().SetActive(false);
        return;
    }
    if (!_moreGamesService->IsSupportedMoreGames()) {
        GetSceneObject().SetActive(false);
    }
}

void BtnMoreGames::OnEnable() {
    if (Button* button = _btn.Get(); button != nullptr && _clickSubscription < 0) {
        _clickSubscription = button->OnClick().Subscribe([this]() { Click(); });
    }
}

void BtnMoreGames::OnDisable() {
    if (Button* button = _btn.Get(); button != nullptr && _clickSubscription >= 0) {
        button->OnClick().Unsubscribe(_clickSubscription);
    }
    _clickSubscription = -1;
}

// Only a grown-up who answered the gate leaves the game; the button may be gone by then.
void BtnMoreGames::Click() {
    if (_moreGamesService == nullptr || _parentalGate == nullptr) {
        return;
    }
    Ref<BtnMoreGames> self = this;
    _parentalGate->RequestPass([self]() {
        if (BtnMoreGames* button = self.Get()) {
            button->_moreGamesService->OpenMoreGames();
        }
    });
}

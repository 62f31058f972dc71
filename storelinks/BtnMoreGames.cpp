/*
 * Switches its own object off at awake when no service was injected or the store is not supported,
 * so Construct has to run before OnAwake.
 */
#include "storelinks/BtnMoreGames.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"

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

void BtnMoreGames::OpenLink() { _moreGamesService->OpenMoreGames(); }

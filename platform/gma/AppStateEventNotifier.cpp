/*
 * Forwards subscriptions to the sandbox's app state, turning its foreground flag into an AppState;
 * tokens are the sandbox's own, so Unsubscribe passes them through unchanged.
 */
#include "platform/gma/AppStateEventNotifier.h"

#include "platform/sandbox/SandboxAppState.h"

namespace GoogleMobileAds {

int AppStateEventNotifier::Subscribe(Handler handler) {
    return _appState.Subscribe(
        [handler = std::move(handler)](bool foreground) { handler(foreground ? AppState::Foreground : AppState::Background); });
}

void AppStateEventNotifier::Unsubscribe(int token) { _appState.Unsubscribe(token); }

}  // namespace GoogleMobileAds

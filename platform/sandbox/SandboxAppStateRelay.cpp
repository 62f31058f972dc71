/*
 * Passes engine pauses on inverted, and drops them while no notifier is set.
 */
#include "platform/sandbox/SandboxAppStateRelay.h"

#include "platform/sandbox/SandboxAppState.h"

void SandboxAppStateRelay::OnApplicationPause(bool paused) {
    if (_appState != nullptr) {
        _appState->Notify(!paused);
    }
}

#pragma once
#include "platform/engine/core/Component.h"

class SandboxAppState;

// Hands the engine's pause and focus events to the stand-ins' app-state notifier.
class SandboxAppStateRelay final : public Component {
    COMPONENT(SandboxAppStateRelay, Component)

public:
    void SetAppState(SandboxAppState* appState) { _appState = appState; }

protected:
    void OnApplicationPause(bool paused) override;

private:
    SandboxAppState* _appState = nullptr;  // the sandbox environment's; it clears this before it goes
};

#pragma once
#include <functional>

#include "platform/gma/AppState.h"

class SandboxAppState;

namespace GoogleMobileAds {

// Tells subscribers when the app goes to the background and comes back to the foreground.
class AppStateEventNotifier final {
public:
    using Handler = std::function<void(AppState state)>;

    explicit AppStateEventNotifier(SandboxAppState& appState) : _appState(appState) {}

    int Subscribe(Handler handler);
    void Unsubscribe(int token);

private:
    SandboxAppState& _appState;  // the sandbox environment's; it outlives the SDK
};

}  // namespace GoogleMobileAds

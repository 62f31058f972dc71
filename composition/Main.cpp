#include <cstdio>

#include "composition/GameApp.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/services/TerminationSignal.h"

#include <SDL2/SDL_hints.h>

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<LaunchOptions> options = LaunchOptions::Parse(argc, argv, exitCode);
    if (!options) {
        return exitCode;
    }
    // Our handler, not SDL's: a signal then ends headless runs as promptly as windowed ones.
    TerminationSignal::Install();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    GameApp app(*options);
    if (!app.Start()) {
        return 1;
    }
    app.Run();
    app.Stop();
    return app.ExitCode();
}

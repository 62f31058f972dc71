#include <cstdio>

#include "composition/GameApp.h"
#include "platform/engine/core/Log.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<LaunchOptions> options = LaunchOptions::Parse(argc, argv, exitCode);
    if (!options) {
        return exitCode;
    }
    GameApp app(*options);
    if (!app.Start()) {
        return 1;
    }
    app.Run();
    app.Stop();
    return app.ExitCode();
}

// The browser build's entry: reads the saved data back from the page's storage, then runs one
// game frame per animation frame of the browser, writing changed data back after each.
#include <emscripten.h>

#include <memory>
#include <optional>

#include "composition/GameApp.h"
#include "platform/engine/core/Log.h"
#include "platform/web/BrowserStorage.h"

namespace {

constexpr const char* RESOURCE_FOLDER = "/resources";
constexpr const char* DATA_FOLDER = "/persistent/data";
// The console shows the log; a file of it would only grow in the page's memory.
constexpr const char* LOG_FILE = "/dev/null";

// clang-format off
EM_JS(void, dressup_report_state, (const char* state), {
    document.documentElement.dataset.dressupState = UTF8ToString(state);
    window.dispatchEvent(new CustomEvent("dressup-state", {detail : {state : UTF8ToString(state)}}));
});
// clang-format on

// The time each frame took the game, the last few hundred of them, for the page's measurements.
// clang-format off
EM_JS(void, dressup_report_frame, (double milliseconds), {
    const times = Module.dressupFrameMs || (Module.dressupFrameMs = []);
    times.push(milliseconds);
    if (times.length > 600) {
        times.shift();
    }
});
// clang-format on

struct WebRun {
    LaunchOptions options;
    std::unique_ptr<BrowserStorage> storage;
    std::unique_ptr<GameApp> app;
    bool firstFrame = true;
};

void End(WebRun& run, const char* state) {
    emscripten_cancel_main_loop();
    dressup_report_state(state);
}

void Frame(void* argument) {
    WebRun& run = *static_cast<WebRun*>(argument);
    if (run.app == nullptr) {
        BrowserStorage::State state = run.storage->GetState();
        if (state == BrowserStorage::State::Loading) {
            return;
        }
        if (state == BrowserStorage::State::Failed) {
            Log::Error("The saved data could not be read: this visit starts afresh and is not saved");
        }
        run.app = std::make_unique<GameApp>(run.options);
        if (!run.app->Start()) {
            End(run, "failed");
        }
        return;
    }
    double started = emscripten_get_now();
    if (!run.app->Tick()) {
        run.app->EndRun();
        run.app->Stop();
        run.storage->PersistChanges();
        End(run, "stopped");
        return;
    }
    run.storage->PersistChanges();
    dressup_report_frame(emscripten_get_now() - started);
    if (run.firstFrame) {
        run.firstFrame = false;
        dressup_report_state("running");
    }
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<LaunchOptions> options = LaunchOptions::Parse(argc, argv, exitCode);
    if (!options) {
        return exitCode;
    }
    if (options->resources.empty()) {
        options->resources = RESOURCE_FOLDER;
    }
    if (options->dataDir.empty()) {
        options->dataDir = DATA_FOLDER;
    }
    if (options->logFile.empty()) {
        options->logFile = LOG_FILE;
    }
    // Lives as long as the page: the loop below never returns to here.
    static WebRun run;
    run.options = *options;
    run.storage = std::make_unique<BrowserStorage>(options->dataDir);
    dressup_report_state("loading");
    emscripten_set_main_loop_arg(&Frame, &run, 0, 1);
    return 0;
}

/*
 * Opens the web-request module at most once per process and keeps the outcome, good or bad, in one
 * static record. Get and Failure both go through State, which first waits at the gate that Hold
 * closes and Release opens, then makes or awaits the single attempt.
 */
#include "platform/engine/services/HttpModule.h"

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/engine/core/Log.h"
#include "platform/engine/services/LoadableModule.h"

namespace {

struct Loaded {
    std::unique_ptr<LoadableModule> module;
    const DressUpHttpApi* api = nullptr;
    std::string failure;
};

const DressUpHttpApi* Open(Loaded& loaded) {
    std::string error;
    loaded.module = LoadableModule::Open(HttpModuleFile::FILE_NAME, error);
    if (loaded.module == nullptr) {
        loaded.failure = error;
        return nullptr;
    }
    auto entry = reinterpret_cast<DressUpHttpEntry>(loaded.module->Symbol(HttpModuleFile::ENTRY, error));
    if (entry == nullptr) {
        loaded.failure = error;
        return nullptr;
    }
    const DressUpHttpApi* api = entry();
    // The version is checked before any function in the table is called, as another version may
    // lay the table out differently.
    if (api == nullptr || api->version != HttpModuleFile::VERSION) {
        loaded.failure = "module '" + loaded.module->Path().string() + "' is of another version";
        return nullptr;
    }
    char message[256] = {};
    if (api->initialize(message, sizeof(message)) != 0) {
        loaded.failure = "module '" + loaded.module->Path().string() + "' could not start: " + message;
        return nullptr;
    }
    return api;
}

struct Gate {
    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
};

Gate& OpeningGate() {
    static Gate gate;
    return gate;
}

Loaded& State() {
    {
        // The lock ends with this block, so Hold and Release need not wait while the module loads.
        Gate& gate = OpeningGate();
        std::unique_lock lock(gate.mutex);
        gate.released.wait(lock, [&gate]() { return !gate.held; });
    }
    static Loaded loaded;
    static std::once_flag once;
    // A failed attempt counts as done too: it is logged once and never retried.
    std::call_once(once, []() {
        loaded.api = Open(loaded);
        if (loaded.api == nullptr) {
            Log::Error("WebRequest - web requests are unavailable, every request fails as offline: " + loaded.failure);
        }
    });
    return loaded;
}

}  // namespace

const DressUpHttpApi* HttpModule::Get() { return State().api; }

// The gate is a flag, not a count: one Release ends any number of holds. A thread that calls Get
// while holding waits until another thread releases.
void HttpModule::Hold() {
    std::lock_guard lock(OpeningGate().mutex);
    OpeningGate().held = true;
}

void HttpModule::Release() {
    Gate& gate = OpeningGate();
    {
        std::lock_guard lock(gate.mutex);
        gate.held = false;
    }
    gate.released.notify_all();
}

const std::string& HttpModule::Failure() { return State().failure; }

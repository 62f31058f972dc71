#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "composition/ComponentCatalog.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"

namespace fuzz_support {

// Keeps the game's log off standard error for the whole run, so the fuzzer's own lines stay readable.
inline void QuietLog() {
    static const bool quiet = [] {
        Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
}

// Every component type the game's files may name, registered once.
inline const ComponentTypeRegistry& AllComponentTypes() {
    static const ComponentTypeRegistry types = [] {
        ComponentTypeRegistry registry;
        ComponentCatalog::RegisterAll(registry);
        return registry;
    }();
    return types;
}

// A folder of this process under the temporary folder ("dressup-fuzz-<what>-<pid>"), for the files
// one input is written to; parallel fuzzing jobs each get their own.
inline std::filesystem::path FolderOfThisProcess(const std::string& what) {
    return std::filesystem::temp_directory_path() / ("dressup-fuzz-" + what + "-" + std::to_string(::getpid()));
}

}  // namespace fuzz_support

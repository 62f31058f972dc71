#include "platform/engine/services/LoadableModule.h"

#include <dlfcn.h>

#include <system_error>

namespace {

// The running program's own file, from the kernel: unlike argv[0] or the environment, nothing
// outside can point it elsewhere.
std::filesystem::path ProgramFolder() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace

std::vector<std::filesystem::path> LoadableModule::Places() {
    std::filesystem::path folder = ProgramFolder();
    if (folder.empty()) {
        return {};
    }
    return {(folder / DRESSUP_MODULES_FROM_PROGRAM).lexically_normal(), folder};
}

std::unique_ptr<LoadableModule> LoadableModule::Open(std::string_view fileName, std::string& error) {
    std::string looked;
    for (const std::filesystem::path& place : Places()) {
        std::filesystem::path file = place / fileName;
        std::error_code statError;
        if (std::filesystem::is_regular_file(file, statError)) {
            return OpenAt(file, error);
        }
        looked += (looked.empty() ? "" : ", ") + place.string();
    }
    error = "module '" + std::string(fileName) + "' not found (looked in " +
            (looked.empty() ? "no folder: the program's own is unknown" : looked) + ")";
    return nullptr;
}

std::unique_ptr<LoadableModule> LoadableModule::OpenAt(const std::filesystem::path& file, std::string& error) {
    // Every symbol bound now, so a module with a missing dependency fails here, not at a later call;
    // local, so nothing it brings can stand in for the program's own symbols.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* message = dlerror();
        error = "module '" + file.string() + "' could not be loaded: " + (message != nullptr ? message : "unknown error");
        return nullptr;
    }
    return std::unique_ptr<LoadableModule>(new LoadableModule(file, handle));
}

void* LoadableModule::Symbol(const char* name, std::string& error) const {
    dlerror();
    void* address = dlsym(_handle, name);
    if (address == nullptr) {
        const char* message = dlerror();
        error = "module '" + _path.string() + "' has no '" + name + "'" + (message != nullptr ? std::string(": ") + message : "");
    }
    return address;
}

#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A part of the program kept in its own shared object and opened while the game runs, so the
// libraries only it needs stay out of start-up. Modules are looked for only in folders fixed
// relative to the running program (never a path from the environment or outside input), and stay
// loaded for the rest of the process: objects they made may outlive whoever asked for them.
class LoadableModule final {
public:
    // The folders looked in, first match wins: the installed module folder, then the program's own
    // folder (the build tree keeps modules beside the program).
    static std::vector<std::filesystem::path> Places();
    // The module file `fileName` from the first place that holds it, or null after `error` says
    // what was missing or wrong (the places looked in, or the loader's own message).
    static std::unique_ptr<LoadableModule> Open(std::string_view fileName, std::string& error);
    static std::unique_ptr<LoadableModule> OpenAt(const std::filesystem::path& file, std::string& error);

    LoadableModule(const LoadableModule&) = delete;
    LoadableModule& operator=(const LoadableModule&) = delete;
    ~LoadableModule() = default;  // never unloaded: see above

    const std::filesystem::path& Path() const { return _path; }
    // The address of an exported symbol, or null after `error` names it.
    void* Symbol(const char* name, std::string& error) const;

private:
    LoadableModule(std::filesystem::path path, void* handle) : _path(std::move(path)), _handle(handle) {}

    std::filesystem::path _path;
    void* _handle;
};

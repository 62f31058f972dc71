#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Finds the resource folder of a run. A folder the user named (the command line, then the
// environment) is taken or refused as it is, never swapped for another; otherwise the installed
// folder is found from the program's own folder, then a "resources" folder beside the program (a
// build tree or a portable copy), so the program works wherever it is installed or moved.
class ResourceFolderLocator final {
public:
    static constexpr const char* ENVIRONMENT_VARIABLE = "DRESSUP_RESOURCES";
    static constexpr const char* BESIDE_PROGRAM = "resources";

    struct Place {
        std::filesystem::path folder;
        std::string source;   // where the place came from, for the error message
        bool chosen = false;  // named by the user: the only place looked in
    };

    ResourceFolderLocator() = delete;

    // The places to look, in order. `installedFromProgram` is relative to `programFolder`.
    static std::vector<Place> Places(std::string_view fromOption, std::string_view fromEnvironment,
                                     const std::filesystem::path& programFolder, std::string_view installedFromProgram);
    // The first place holding `marker` (a file every resource folder has); otherwise nothing, and
    // `error` names every place looked in.
    static std::optional<std::filesystem::path> Find(const std::vector<Place>& places, std::string_view marker,
                                                     std::string& error);
};

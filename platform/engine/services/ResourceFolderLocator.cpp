/*
 * Works in two steps: Places turns the settings of a run into an ordered list, and Find walks that
 * list looking for the marker file. Keeping them apart lets the error message be built from the
 * same list that was searched.
 */
#include "platform/engine/services/ResourceFolderLocator.h"

#include <system_error>

namespace fs = std::filesystem;

std::vector<ResourceFolderLocator::Place> ResourceFolderLocator::Places(std::string_view fromOption,
                                                                        std::string_view fromEnvironment,
                                                                        const fs::path& programFolder,
                                                                        std::string_view installedFromProgram) {
    if (!fromOption.empty()) {
        return {{fs::path(fromOption), "--resources", true}};
    }
    // An empty variable counts as not set.
    if (!fromEnvironment.empty()) {
        return {{fs::path(fromEnvironment), ENVIRONMENT_VARIABLE, true}};
    }
    if (programFolder.empty()) {
        return {};
    }
    // With the program in /opt/game/bin and "../share/game" as the relative part, this gives
    // /opt/game/share/game.
    return {{(programFolder / installedFromProgram).lexically_normal(), "installed with the program"},
            {programFolder / BESIDE_PROGRAM, "beside the program"}};
}

std::optional<fs::path> ResourceFolderLocator::Find(const std::vector<Place>& places, std::string_view marker,
                                                    std::string& error) {
    std::string looked;
    for (const Place& place : places) {
        std::error_code ignored;
        // With the error code, a folder that cannot be examined counts as lacking the marker
        // instead of throwing.
        if (fs::is_regular_file(place.folder / marker, ignored)) {
            return place.folder;
        }
        looked += (looked.empty() ? "'" : ", '") + place.folder.string() + "' (" + place.source + ")";
    }
    if (places.empty()) {
        error = "no resource folder: the program's own folder cannot be told; use --resources DIR";
    } else if (places.front().chosen) {
        error = "the resource folder " + looked + " holds no " + std::string(marker);
    } else {
        error = "no resource folder holding " + std::string(marker) + " was found; looked in " + looked +
                "; use --resources DIR or set " + ENVIRONMENT_VARIABLE;
    }
    return std::nullopt;
}

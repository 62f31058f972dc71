/*
 * Holds the application's identity and works out which folder its files belong in. The constructor
 * settles the data path once, from the settings or else from the environment, and EnsureDataFolder
 * later creates it on disk. An empty path stands for "no usable folder" all the way through: the
 * helpers return it without logging, and EnsureDataFolder turns it into an error.
 */
#include "platform/engine/services/ApplicationInfo.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/engine/core/Log.h"
#include "platform/json/Utf8.h"

namespace {

// Relative values are to be ignored, as the XDG base directory rules say.
std::filesystem::path AbsoluteEnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0' || *value != '/') {
        return {};
    }
    return value;
}

// The identifier becomes exactly one path component. A '/' would add levels, and a leading one
// would make operator/ discard the base folder altogether; ".." would climb out of it.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

ApplicationInfo::ApplicationInfo(Settings settings) : _settings(std::move(settings)) {
    // Reads the identifier from the member, since the parameter has been moved from. The result
    // may still be empty.
    if (_settings.persistentDataPath.empty()) {
        _settings.persistentDataPath = DefaultDataFolder(_settings.identifier);
    }
}

const std::string& ApplicationInfo::Identifier() const { return _settings.identifier; }
const std::string& ApplicationInfo::Version() const { return _settings.version; }
const std::string& ApplicationInfo::ProductName() const { return _settings.productName; }
const std::string& ApplicationInfo::CompanyName() const { return _settings.companyName; }
const std::filesystem::path& ApplicationInfo::PersistentDataPath() const { return _settings.persistentDataPath; }
RuntimePlatform ApplicationInfo::Platform() const { return _settings.platform; }

bool ApplicationInfo::EnsureDataFolder() const {
    const std::filesystem::path& folder = _settings.persistentDataPath;
    if (folder.empty()) {
        Log::Error("ApplicationInfo: no data folder for identifier '" + Utf8::Printable(_settings.identifier) +
                   "' (needs a plain identifier and an absolute XDG_DATA_HOME or HOME)");
        return false;
    }
    std::error_code error;
    // A folder that already exists leaves the error clear, so repeated calls succeed.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        Log::Error("ApplicationInfo: cannot create the data folder '" + folder.string() + "'" +
                   (error ? ": " + error.message() : std::string(": something else is in the way")));
        return false;
    }
    return true;
}

std::filesystem::path ApplicationInfo::DefaultDataFolder(std::string_view identifier) {
    return XdgFolder("XDG_DATA_HOME", ".local/share", identifier);
}

std::filesystem::path ApplicationInfo::DefaultStateFolder(std::string_view identifier) {
    return XdgFolder("XDG_STATE_HOME", ".local/state", identifier);
}

// With XDG_DATA_HOME unset, HOME "/home/u" and identifier "game", the data folder is
// "/home/u/.local/share/game"; with XDG_DATA_HOME "/data" it is "/data/game".
std::filesystem::path ApplicationInfo::XdgFolder(const char* variable, std::string_view underHome, std::string_view identifier) {
    if (!IsPlainName(identifier)) {
        return {};
    }
    if (std::filesystem::path base = AbsoluteEnvironmentPath(variable); !base.empty()) {
        return base / identifier;
    }
    if (std::filesystem::path home = AbsoluteEnvironmentPath("HOME"); !home.empty()) {
        return home / underHome / identifier;
    }
    return {};
}

#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/services/RuntimePlatform.h"

// Who the running application is and where it may keep its own files.
class ApplicationInfo final {
public:
    struct Settings {
        std::string identifier;
        std::string version;
        std::string productName;
        std::string companyName;
        // Empty means DefaultDataFolder(identifier).
        std::filesystem::path persistentDataPath;
        RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    };

    explicit ApplicationInfo(Settings settings);

    const std::string& Identifier() const;
    const std::string& Version() const;
    const std::string& ProductName() const;
    const std::string& CompanyName() const;
    const std::filesystem::path& PersistentDataPath() const;
    RuntimePlatform Platform() const;

    // Creates the data folder; false, with a logged error, when it cannot.
    bool EnsureDataFolder() const;

    // $XDG_DATA_HOME/<identifier>, or $HOME/.local/share/<identifier> when XDG_DATA_HOME is unset,
    // empty or relative. Empty when neither is usable or the identifier is not one plain name.
    static std::filesystem::path DefaultDataFolder(std::string_view identifier);
    // $XDG_STATE_HOME/<identifier>, else $HOME/.local/state/<identifier>, on the same terms: where
    // logs go, apart from what must be kept.
    static std::filesystem::path DefaultStateFolder(std::string_view identifier);

private:
    static std::filesystem::path XdgFolder(const char* variable, std::string_view underHome, std::string_view identifier);

    Settings _settings;
};

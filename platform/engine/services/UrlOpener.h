#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Opens an address with the desktop's handler: through `Settings::launch` when given (the game
// passes SDL_OpenURL), else by starting `program` (xdg-open) directly with the address as its one
// argument, never through a shell, and collecting it when it exits so none is left defunct. Only
// the schemes the game uses are opened; anything else is refused with a logged error. Headless runs
// and tests record instead of launching.
class UrlOpener final {
public:
    enum class Mode { Launch, Record };

    static constexpr const char* DEFAULT_PROGRAM = "xdg-open";
    static constexpr std::size_t MAX_URL_LENGTH = 2048;
    // How much of a refused address its error line quotes.
    static constexpr std::size_t MAX_LOGGED_URL_BYTES = 200;

    struct Settings {
        Mode mode = Mode::Launch;
        // Found on PATH unless it holds a slash.
        std::string program = DEFAULT_PROGRAM;
        // Opens an allowed address; false with `error` set when it could not.
        std::function<bool(const std::string& url, std::string& error)> launch = nullptr;
    };

    UrlOpener();
    explicit UrlOpener(Settings settings);
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // True when the address was handed to the handler (or recorded); false after logging why not.
    bool OpenURL(std::string_view url);
    // Every address opened or recorded, in order.
    const std::vector<std::string>& Opened() const { return _opened; }
    Mode GetMode() const { return _settings.mode; }

    // http, https, market or appmarket, with "://", printable ASCII only, no spaces, within the
    // length bound.
    static bool IsAllowed(std::string_view url, std::string* reason);
    // What the desktop opens for an allowed address: a store app's address becomes that store's
    // web page for the same id; nullopt for a store address of no known form.
    static std::optional<std::string> DesktopAddressOf(std::string_view url);

private:
    bool Launch(const std::string& url);
    bool Spawn(const std::string& url, std::string& error);

    Settings _settings;
    std::vector<std::string> _opened;
};

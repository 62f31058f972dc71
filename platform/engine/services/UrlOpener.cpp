/*
 * Checks an address, maps it to something a desktop can open, then records it or hands it to a
 * launcher. OpenURL drives the steps in order: IsAllowed, DesktopAddressOf, then either recording
 * or Launch, which picks the injected function or Spawn. The list of opened addresses grows only
 * after a recording or a successful launch, and it holds the address as asked for, not the web
 * page that replaced it.
 */
#include "platform/engine/services/UrlOpener.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine/core/Log.h"
#include "platform/json/Utf8.h"

extern char** environ;

namespace {

constexpr std::array<std::string_view, 4> ALLOWED_SCHEMES = {"http", "https", "market", "appmarket"};

// The store web pages of the addresses only a phone's store app handles.
struct StorePageForm {
    std::string_view appPrefix;
    std::string_view webPrefix;
};
constexpr std::array<StorePageForm, 3> STORE_PAGE_FORMS = {{
    {"market://details?id=", "https://play.google.com/store/apps/details?id="},
    {"market://search?q=", "https://play.google.com/store/search?c=apps&q="},
    {"appmarket://details?id=", "https://appgallery.huawei.com/app/detail?id="},
}};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // std::tolower is defined only for EOF and values that fit an unsigned char, so a negative
        // char must be converted first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// Returning false lets a check refuse in one statement; a null `reason` means the caller wants
// only the verdict.
bool Refuse(std::string* reason, const char* why) {
    if (reason != nullptr) {
        *reason = why;
    }
    return false;
}

}  // namespace

UrlOpener::UrlOpener() : UrlOpener(Settings{}) {}

UrlOpener::UrlOpener(Settings settings) : _settings(std::move(settings)) {}

bool UrlOpener::IsAllowed(std::string_view url, std::string* reason) {
    if (url.empty()) {
        return Refuse(reason, "the address is empty");
    }
    if (url.size() > MAX_URL_LENGTH) {
        return Refuse(reason, "the address is longer than 2048 characters");
    }
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        // 0x20 is the space and 0x7f is DEL, so only 0x21 to 0x7e pass.
        if (byte <= 0x20 || byte >= 0x7f) {
            return Refuse(reason, "the address holds a space, a control character or a non-ASCII byte");
        }
    }
    std::size_t colon = url.find(':');
    // substr stops at the end of the text, so a short address such as "http:" compares as ":" and
    // is refused without reading past its end.
    if (colon == std::string_view::npos || url.substr(colon, 3) != "://") {
        return Refuse(reason, "the address has no scheme followed by ://");
    }
    std::string scheme = Lower(url.substr(0, colon));
    if (std::find(ALLOWED_SCHEMES.begin(), ALLOWED_SCHEMES.end(), scheme) == ALLOWED_SCHEMES.end()) {
        return Refuse(reason, "only http, https, market and appmarket addresses are opened");
    }
    if (url.size() == colon + 3) {
        return Refuse(reason, "the address has nothing after its scheme");
    }
    return true;
}

std::optional<std::string> UrlOpener::DesktopAddressOf(std::string_view url) {
    std::string scheme = Lower(url.substr(0, url.find(':')));
    if (scheme != "market" && scheme != "appmarket") {
        return std::string(url);
    }
    for (const StorePageForm& form : STORE_PAGE_FORMS) {
        if (url.size() > form.appPrefix.size() && url.substr(0, form.appPrefix.size()) == form.appPrefix) {
            return std::string(form.webPrefix) + std::string(url.substr(form.appPrefix.size()));
        }
    }
    return std::nullopt;
}

bool UrlOpener::OpenURL(std::string_view url) {
    std::string reason;
    if (!IsAllowed(url, &reason)) {
        // The address may come from data: quoted and bounded, it can neither forge nor flood the log.
        Log::Error("UrlOpener - refused to open '" + Utf8::Bounded(url, MAX_LOGGED_URL_BYTES) + "': " + reason);
        return false;
    }
    std::string address(url);
    // Nothing on the desktop handles the store apps' schemes, so their web page opens instead.
    std::optional<std::string> desktopAddress = DesktopAddressOf(address);
    // The address has passed IsAllowed by now, so it is printable and at most 2048 characters
    // long, and the log line can quote it whole.
    if (!desktopAddress) {
        Log::Error("UrlOpener - refused to open '" + address + "': the desktop has no store app and no web page for it");
        return false;
    }
    std::string instead =
        *desktopAddress != address ? " (no store app on the desktop: its web page " + *desktopAddress + ")" : "";
    // Recording comes after both refusals, so a recording run turns down the same addresses as a
    // launching one.
    if (_settings.mode == Mode::Record) {
        Log::Info("UrlOpener - recorded " + address + instead);
        _opened.push_back(address);
        return true;
    }
    if (!Launch(*desktopAddress)) {
        return false;
    }
    Log::Info("UrlOpener - opening " + address + instead);
    _opened.push_back(address);
    return true;
}

bool UrlOpener::Launch(const std::string& url) {
    std::string error;
    // An empty std::function tests false, which selects Spawn.
    bool launched = _settings.launch ? _settings.launch(url, error) : Spawn(url, error);
    if (!launched) {
        Log::Error("UrlOpener - could not open '" + url + "': " + error);
    }
    return launched;
}

bool UrlOpener::Spawn(const std::string& url, std::string& error) {
#if defined(__EMSCRIPTEN__)
    // A page starts no programs: the browser build always opens through Settings::launch.
    error = "no program can be started in a browser";
    (void)url;
    return false;
#else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets /dev/null as its standard input, so it cannot consume input meant for this
    // process.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string program = _settings.program;
    // The first entry is by convention the program itself, and the list must end with a null
    // pointer.
    std::array<char*, 3> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int failure = program.find('/') == std::string::npos
                      ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                      : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The posix_spawn calls return the error number directly, so that value goes to strerror, not
    // errno.
    if (failure != 0) {
        error = "could not start " + program + ": " + std::strerror(failure);
        return false;
    }
    // The handler may run for as long as it likes (some stay until the browser closes); a waiter
    // of its own collects it whenever it ends, so it never lingers defunct.
    std::thread([pid]() {
        int status = 0;
        // A signal can interrupt the wait, so EINTR tries again; any other failure ends the
        // thread.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The few Android runtime facts the game asks for, answered on the desktop from settings so that
// every path that depends on them can be exercised.
class AndroidBridge final {
public:
    static constexpr const char* BUILD_VERSION_CLASS = "android.os.Build$VERSION";
    static constexpr const char* SDK_INT_FIELD = "SDK_INT";
    static constexpr const char* WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr int DEFAULT_SDK_INT = 33;

    struct Settings {
        int sdkInt = DEFAULT_SDK_INT;
        bool storagePermissionGranted = false;
        // As java.util.Locale.getDefault().toString() reports it ("en_US"); empty when the
        // process has no locale.
        std::string locale;
    };

    explicit AndroidBridge(Settings settings) : _settings(std::move(settings)) {}

    // A static int field of a class; only SDK_INT of BUILD_VERSION_CLASS exists here, anything
    // else is nullopt, logged as an error.
    std::optional<int> GetStaticIntField(std::string_view className, std::string_view fieldName) const;
    bool HasUserAuthorizedPermission(std::string_view permission) const;
    // The system would show its dialog; the answer is never awaited, so only the request is kept.
    void RequestUserPermission(std::string_view permission);
    int PermissionRequestCount(std::string_view permission) const;
    // java/util/Locale getDefault().toString().
    std::string DefaultLocaleString() const { return _settings.locale; }

private:
    Settings _settings;
    std::map<std::string, int, std::less<>> _requests;
};

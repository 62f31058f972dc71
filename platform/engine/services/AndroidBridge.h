#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The few Android classes the game calls, answered from the run's settings: this desktop build
// presents itself as the Android target, so the system's permission dialog is not modelled.
class AndroidBridge final {
public:
    static constexpr const char* BUILD_VERSION_CLASS = "android.os.Build$VERSION";
    static constexpr const char* SDK_INT_FIELD = "SDK_INT";
    static constexpr const char* WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr int DEFAULT_SDK_INT = 33;

    struct Settings {
        int sdkInt = DEFAULT_SDK_INT;
        bool storagePermissionGranted = false;
        std::string locale;
    };

    explicit AndroidBridge(Settings settings);

    // Static int field of a class; SDK_INT of BUILD_VERSION_CLASS is the setting, others nullopt (logged).
    std::optional<int> GetStaticIntField(std::string_view className, std::string_view fieldName) const;
    bool HasUserAuthorizedPermission(std::string_view permission) const;
    // Records the request (the system dialog is not modelled; answer not awaited) and logs it.
    void RequestUserPermission(std::string_view permission);
    int PermissionRequestCount(std::string_view permission) const;
    // java/util/Locale getDefault().toString(): "en_US", or empty when the process has no locale.
    std::string DefaultLocaleString() const;

private:
    Settings _settings;
    std::map<std::string, int, std::less<>> _requests;
};

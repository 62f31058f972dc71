/*
 * Answers the game's Android questions from the stored settings, with no Java runtime behind them.
 * Permission requests are tallied per name and change no setting, so asking for a permission never
 * makes it granted.
 */
#include "platform/engine/services/AndroidBridge.h"

#include <algorithm>

#include "platform/engine/core/Log.h"

std::optional<int> AndroidBridge::GetStaticIntField(std::string_view className, std::string_view fieldName) const {
    // Java names a class with dots, the native bridge with slashes; both name the same class.
    std::string dotted(className);
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    if (dotted == BUILD_VERSION_CLASS && fieldName == SDK_INT_FIELD) {
        return _settings.sdkInt;
    }
    Log::Error("AndroidBridge - no static int field '" + std::string(fieldName) + "' in class '" + std::string(className) + "'");
    return std::nullopt;
}

bool AndroidBridge::HasUserAuthorizedPermission(std::string_view permission) const {
    // Any permission other than this one reads as not granted, whatever the settings say.
    return permission == WRITE_EXTERNAL_STORAGE && _settings.storagePermissionGranted;
}

void AndroidBridge::RequestUserPermission(std::string_view permission) {
    Log::Info("AndroidBridge - permission requested: " + std::string(permission));
    // The map's std::less<> lets find take the string_view as it is; a std::string is built for
    // the key only on a first request.
    auto found = _requests.find(permission);
    if (found == _requests.end()) {
        _requests.emplace(std::string(permission), 1);
    } else {
        ++found->second;
    }
}

int AndroidBridge::PermissionRequestCount(std::string_view permission) const {
    auto found = _requests.find(permission);
    return found == _requests.end() ? 0 : found->second;
}

#include "platform/engine/services/AndroidBridge.h"

#include <utility>

#include "platform/engine/core/Log.h"
#include "platform/json/Utf8.h"

AndroidBridge::AndroidBridge(Settings settings) : _settings(std::move(settings)) {}

std::optional<int> AndroidBridge::GetStaticIntField(std::string_view className, std::string_view fieldName) const {
    if (className == BUILD_VERSION_CLASS && fieldName == SDK_INT_FIELD) {
        return _settings.sdkInt;
    }
    Log::Error("AndroidBridge: no static int field '" + Utf8::Printable(fieldName) + "' in class '" +
               Utf8::Printable(className) + "'");
    return std::nullopt;
}

bool AndroidBridge::HasUserAuthorizedPermission(std::string_view permission) const {
    return permission == WRITE_EXTERNAL_STORAGE && _settings.storagePermissionGranted;
}

void AndroidBridge::RequestUserPermission(std::string_view permission) {
    auto found = _requests.find(permission);
    if (found == _requests.end()) {
        found = _requests.emplace(std::string(permission), 0).first;
    }
    ++found->second;
    Log::Info("AndroidBridge: permission '" + Utf8::Printable(permission) + "' requested (request " +
              std::to_string(found->second) + ")");
}

int AndroidBridge::PermissionRequestCount(std::string_view permission) const {
    auto found = _requests.find(permission);
    return found != _requests.end() ? found->second : 0;
}

std::string AndroidBridge::DefaultLocaleString() const { return _settings.locale; }

/*
 * Builds a plain text report about the app, the device and the screen, and can wipe the
 * preferences. The report is made each time the panel is enabled and doesn't change while it stays
 * open. Services may be absent: their values then fall back to "unknown", zero or defaults, or
 * their lines are left out.
 */
#include "debug/GeneralCheatPanel.h"

#include "platform/engine/render/Screen.h"
#include "platform/engine/services/AndroidBridge.h"
#include "platform/engine/services/ApplicationInfo.h"
#include "platform/engine/services/DeviceInfo.h"
#include "platform/engine/services/IReachability.h"
#include "platform/engine/services/PreferenceStore.h"

namespace {

std::string ReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the named ones; the switch has no default, so a compiler can
    // warn when a new enumerator is not handled.
    return "unknown";
}

}  // namespace

void GeneralCheatPanel::Reflect(FieldVisitor& fields) {
    fields.Field("_appInfo", _appInfo, FieldFlags::Private);
    fields.Operation("KillPrefs", &GeneralCheatPanel::KillPrefs);
}

void GeneralCheatPanel::OnEnable() {
    if (Text* info = _appInfo.Get()) {
        info->SetText(Report());
    }
}

// Reads the level from the Android class's static field through the bridge. 0 stands for no
// answer, either because there is no bridge or because the field could not be read.
int GeneralCheatPanel::GetSDKLevel() const {
    if (_androidBridge == nullptr) {
        return 0;
    }
    return _androidBridge->GetStaticIntField("android/os/Build$VERSION", "SDK_INT").value_or(0);
}

std::string GeneralCheatPanel::Report() const {
    std::string report;
    // Appends to the report by reference and ends each entry with a line break.
    auto line = [&report](const std::string& text) { report += text + "\n"; };
    // Without a device service a default set of values is used, so the lines below need no checks
    // of their own.
    const DeviceInfo::Values device = _deviceInfo != nullptr ? _deviceInfo->Get() : DeviceInfo::Values{};
    line(">>>APPLICATION INFO:");
    // Without application info this whole block is dropped, the language line included, although
    // the language itself comes from the Android bridge.
    if (_applicationInfo != nullptr) {
        line("AppId = " + _applicationInfo->Identifier());
        line("version = " + _applicationInfo->Version());
        line("engine = own C++ engine (SDL2)");
        std::string language = _androidBridge != nullptr ? _androidBridge->DefaultLocaleString() : std::string();
        line("systemLanguage = " + (language.empty() ? std::string("unknown") : language));
        line("OS = " + std::string(EnumName(_applicationInfo->Platform())));
        line("companyName = " + _applicationInfo->CompanyName());
        line("productName = " + _applicationInfo->ProductName());
    }
    line("InternetActive = " +
         (_reachability != nullptr ? ReachabilityName(_reachability->InternetReachability()) : std::string("unknown")));
    // Entries like this one are fixed text, not readings, so they tell nothing about the device at
    // hand. The same goes for the battery, device type and graphics memory lines below.
    line("buildGUID = unknown");
    line("installMode = unknown");
    line("installerName = unknown");
    line("");
    line(">>>SYSTEM INFO:");
    line("batteryLevel = unknown");
    line("batteryStatus = unknown");
    line("deviceModel = " + device.deviceModel);
    line("deviceType = Desktop");
    line("deviceName = " + device.deviceName);
    line("operatingSystem = " + device.operatingSystem);
    line("processorCount = " + std::to_string(device.processorCount));
    line("npotSupport = Full");
    line("processorFrequency = " + std::to_string(device.processorFrequencyMhz));
    // The identifier is optional; a device without one is reported as "unknown".
    line("deviceUniqueIdentifier = " + device.uniqueIdentifier.value_or("unknown"));
    line("unsupportedIdentifier = n/a");
    line("Android SDK level = " + std::to_string(GetSDKLevel()));
    line("");
    line(">>>VIDEO INFO:");
    int width = _screen != nullptr ? _screen->Width() : 0;
    int height = _screen != nullptr ? _screen->Height() : 0;
    line("ScreenResolution = " + std::to_string(width) + "x" + std::to_string(height));
    // Width over height, so 1080x1920 prints 0.562500. The check on the height avoids a division
    // by zero when there is no screen, where "0" is printed instead.
    line("AspectRatio = " +
         (height > 0 ? std::to_string(static_cast<float>(width) / static_cast<float>(height)) : std::string("0")));
    // Derived from the size alone: a square screen counts as portrait, and so does the 0x0 of a
    // missing screen.
    line(std::string("ScreenOrientation = ") + (height >= width ? "Portrait" : "LandscapeLeft"));
    line("graphicsUVStartsAtTop = False");
    line("graphicsDeviceName = " + device.graphicsDeviceName);
    line("graphicsDeviceType = SDL_Renderer");
    line("graphicsMemorySize = 0");
    // Added without the helper, so the text doesn't end in an empty line.
    report += "graphicsDeviceID = 0";
    return report;
}

// Deletes everything in the preference store, not just debug settings. The console's own enabled
// flag is a preference as well, so wiping the store that holds it makes a release build start with
// the console off.
void GeneralCheatPanel::KillPrefs() {
    if (_preferences != nullptr) {
        _preferences->DeleteAll();
    }
}

/*
 * Declares a debug panel that works through six services handed to it in Construct. It keeps them
 * as plain pointers that start null, so Construct has to run before any code that uses them. The
 * text label is held apart from the services, as a Ref that Construct does not set.
 */
#pragma once
#include <string>
#include "platform/engine/render/Screen.h"
#include "platform/engine/services/AndroidBridge.h"
#include "platform/engine/services/ApplicationInfo.h"
#include "platform/engine/services/DeviceInfo.h"
#include "platform/engine/services/IReachability.h"
#include "platform/engine/services/PreferenceStore.h"

#include "debug/BaseCheatPanel.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Text.h"

// What the testers need to know about the app, the device and the screen; and a way to start over.
class GeneralCheatPanel final : public BaseCheatPanel {
    COMPONENT(GeneralCheatPanel, BaseCheatPanel)

public:
    // Taking references means a caller cannot pass null, but only the addresses are stored: each
    // service must outlive the panel. A second call simply replaces all six.
    void Construct(ApplicationInfo& applicationInfo, DeviceInfo& deviceInfo, IReachability& reachability,
                   AndroidBridge& androidBridge, PreferenceStore& preferences, Screen& screen) {
        _applicationInfo = &applicationInfo;
        _deviceInfo = &deviceInfo;
        _reachability = &reachability;
        _androidBridge = &androidBridge;
        _preferences = &preferences;
        _screen = &screen;
    }

    std::string Report() const;
    int GetSDKLevel() const;
    void KillPrefs();

protected:
    void OnEnable() override;
    void Reflect(FieldVisitor& fields);

private:
    Ref<Text> _appInfo;
    // Process-wide services bound in the container.
    ApplicationInfo* _applicationInfo = nullptr;
    DeviceInfo* _deviceInfo = nullptr;
    IReachability* _reachability = nullptr;
    AndroidBridge* _androidBridge = nullptr;
    PreferenceStore* _preferences = nullptr;
    Screen* _screen = nullptr;
};

/*
 * Runs a screenshot action chosen by platform when the button is clicked. Start looks up the
 * screenshot manager and fills a map from platform to action; Click checks the manager, finds the
 * action and runs it. On Android the action first weighs the system level and the storage
 * permission, then either captures or asks for the permission and shows the failure popup. The
 * click subscription lives only while the component is enabled.
 */
#include "dressup/BtnScreenshotMultiPlatform.h"

#include <string>

#include "dressup/ScreenPopupLocalize.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/AndroidBridge.h"
#include "platform/engine/services/ApplicationInfo.h"
#include "util/StringXts.h"

void BtnScreenshotMultiPlatform::Reflect(FieldVisitor& fields) {
    fields.Require<Button>();
    fields.Field("_btn", _btn, FieldFlags::Private | FieldFlags::AutoLink);
    fields.Field("_screenshotManager", _screenshotManager, FieldFlags::Private | FieldFlags::NotSaved | FieldFlags::CanBeNull);
    fields.Operation("Click", &BtnScreenshotMultiPlatform::Click);
}

void BtnScreenshotMultiPlatform::OnEnable() {
    if (Button* button = _btn.Get(); button != nullptr && _clickSubscription < 0) {
        _clickSubscription = button->OnClick().Subscribe([this]() { Click(); });
    }
}

// Resetting the id lets the next OnEnable subscribe again; without it the button would stay dead
// after being switched off once.
void BtnScreenshotMultiPlatform::OnDisable() {
    if (Button* button = _btn.Get(); button != nullptr && _clickSubscription >= 0) {
        button->OnClick().Unsubscribe(_clickSubscription);
    }
    _clickSubscription = -1;
}

void BtnScreenshotMultiPlatform::Start() {
    _screenshotManager = GetWorld().FindObjectOfType<ScreenshotManager>();
    FillPlatformBehaviours();
}

void BtnScreenshotMultiPlatform::FillPlatformBehaviours() {
    _screenshootPlatformBehaviours.clear();
    _screenshootPlatformBehaviours[RuntimePlatform::Android] = [this]() { AndroidScreenShoot(); };
    // The iOS build saves through its own share sheet, which this game does not offer.
    _screenshootPlatformBehaviours[RuntimePlatform::IPhonePlayer] = []() {};
    _screenshootPlatformBehaviours[RuntimePlatform::OSXPlayer] = [this]() {
        if (ScreenshotManager* manager = _screenshotManager.Get()) {
            manager->Capture();
        }
    };
}

void BtnScreenshotMultiPlatform::Click() {
    if (_screenshotManager.Get() == nullptr) {
        StringXts::LogEditor("BtnScreenshotMultiPlatform: the screenshot manager is missing", Color::Red());
        return;
    }
    // Without application info the fallback is a platform that has no entry in the map, so the
    // click ends in the unsupported message.
    RuntimePlatform platform = _applicationInfo != nullptr ? _applicationInfo->Platform() : RuntimePlatform::LinuxPlayer;
    auto found = _screenshootPlatformBehaviours.find(platform);
    if (found == _screenshootPlatformBehaviours.end()) {
        std::string name(EnumName(platform));
        StringXts::LogEditor("BtnScreenshotMultiPlatform: platform " +
                                 (name.empty() ? std::to_string(static_cast<int>(platform)) : name) + " is not supported",
                             Color::Red());
        return;
    }
    found->second();
}

// Reached only through Click, which has already checked that the screenshot manager exists; the
// capture below relies on that.
void BtnScreenshotMultiPlatform::AndroidScreenShoot() {
    if (_androidBridge == nullptr) {
        Log::Error(PrintScriptLocation() + ": no Android bridge was given; nothing is captured");
        return;
    }
    Log::Info("ZXC: AndroidScreenShoot");
    // An unreadable level is taken as an old system, which still needs the permission.
    int sdkVersion =
        _androidBridge->GetStaticIntField(AndroidBridge::BUILD_VERSION_CLASS, AndroidBridge::SDK_INT_FIELD).value_or(0);
    Log::Info("ZXC: sdkVersion = " + std::to_string(sdkVersion));
    bool granted = _androidBridge->HasUserAuthorizedPermission(AndroidBridge::WRITE_EXTERNAL_STORAGE);
    Log::Info(std::string("ZXC: ExternalStorageWrite = ") + (granted ? "True" : "False"));
    // Level 33 captures whether or not the permission is granted, while level 30 captures only
    // with it.
    if (sdkVersion > LAST_SDK_NEEDING_STORAGE_PERMISSION || granted) {
        Log::Info("ZXC: _screenshotManager.Capture();");
        _screenshotManager->Capture();
        return;
    }
    Log::Info("ZXC: RequestUserPermission");
    // Nothing waits for the player's answer: the popup follows at once and this click takes no
    // picture.
    _androidBridge->RequestUserPermission(AndroidBridge::WRITE_EXTERNAL_STORAGE);
    // The player presses again once the permission is granted.
    if (ScreenPopupLocalize* popup = ScreenPopupLocalize::instance.Get()) {
        popup->ExportFailureCallback(Vector2Int());
    } else {
        Log::Error(PrintScriptLocation() + ": no screenshot popup is in the scene to report the missing permission");
    }
}

/*
 * Connects a button's click to a screenshot capture that depends on the storage permission. Start
 * looks for a manager if none is set and subscribes OnClickCallback; OnDestroy undoes the
 * subscription. Each click checks the permission anew.
 */
#include "dressup/ScreenshotButton.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/AndroidBridge.h"

void ScreenshotButton::Reflect(FieldVisitor& fields) {
    fields.Require<Button>();
    fields.Field("m_Button", m_Button, FieldFlags::AutoLink);
    fields.Field("m_ScreenshotManager", m_ScreenshotManager, FieldFlags::CanBeNull);
    fields.Operation("OnClickCallback", &ScreenshotButton::OnClickCallback);
}

void ScreenshotButton::Start() {
    if (m_ScreenshotManager.Get() == nullptr) {
        m_ScreenshotManager = GetWorld().FindObjectOfType<ScreenshotManager>();
    }
    // An id below zero means not subscribed yet, which keeps one tap from capturing twice.
    if (Button* button = m_Button.Get(); button != nullptr && _clickSubscription < 0) {
        _clickSubscription = button->OnClick().Subscribe([this]() { OnClickCallback(); });
    }
}

void ScreenshotButton::OnDestroy() {
    if (Button* button = m_Button.Get(); button != nullptr && _clickSubscription >= 0) {
        button->OnClick().Unsubscribe(_clickSubscription);
    }
    _clickSubscription = -1;
}

void ScreenshotButton::OnClickCallback() {
    ScreenshotManager* manager = m_ScreenshotManager.Get();
    // Without a manager the tap ends here silently, before the permission is asked for.
    if (manager == nullptr) {
        return;
    }
    if (_androidBridge == nullptr) {
        Log::Error(PrintScriptLocation() + ": no Android bridge was given; nothing is captured");
        return;
    }
    if (_androidBridge->HasUserAuthorizedPermission(AndroidBridge::WRITE_EXTERNAL_STORAGE)) {
        manager->Capture();
    } else {
        // This tap captures nothing, even if the player then agrees; it takes another tap once the
        // permission is granted.
        _androidBridge->RequestUserPermission(AndroidBridge::WRITE_EXTERNAL_STORAGE);
    }
}

#pragma once
#include "platform/engine/core/Ref.h"
#include "platform/engine/services/AndroidBridge.h"
#include "platform/engine/ui/Button.h"
#include "platform/screenshot/ScreenshotManager.h"
#include "util/CheckedBehaviour.h"

// The plain screenshot button: captures when the storage permission is granted, otherwise asks
// for it (no popup, whatever the system's level).
class ScreenshotButton final : public CheckedBehaviour {
    COMPONENT(ScreenshotButton, CheckedBehaviour)

public:
    void Construct(AndroidBridge& androidBridge) { _androidBridge = &androidBridge; }

    Ref<Button> m_Button;
    // Set in the scene, or the scene's manager found at start.
    Ref<ScreenshotManager> m_ScreenshotManager;

    void OnClickCallback();

protected:
    void Start() override;
    void OnDestroy() override;
    void Reflect(FieldVisitor& fields);

private:
    int _clickSubscription = -1;
    AndroidBridge* _androidBridge = nullptr;  // owned by the app, which outlives every scene
};

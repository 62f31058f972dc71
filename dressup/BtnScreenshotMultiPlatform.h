#pragma once
#include <functional>
#include <map>

#include "platform/engine/core/Ref.h"
#include "platform/engine/services/AndroidBridge.h"
#include "platform/engine/services/ApplicationInfo.h"
#include "platform/engine/services/RuntimePlatform.h"
#include "platform/engine/ui/Button.h"
#include "platform/screenshot/ScreenshotManager.h"
#include "util/CheckedBehaviour.h"

// The screenshot button: picks the capture path by platform; on Android it asks for the storage
// permission where the system still needs it.
class BtnScreenshotMultiPlatform final : public CheckedBehaviour {
    COMPONENT(BtnScreenshotMultiPlatform, CheckedBehaviour)

public:
    static constexpr int LAST_SDK_NEEDING_STORAGE_PERMISSION = 32;

    void Construct(ApplicationInfo& applicationInfo, AndroidBridge& androidBridge) {
        _applicationInfo = &applicationInfo;
        _androidBridge = &androidBridge;
    }

    void Click();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& fields);

private:
    void FillPlatformBehaviours();
    void AndroidScreenShoot();

    Ref<Button> _btn;
    Ref<ScreenshotManager> _screenshotManager;
    std::map<RuntimePlatform, std::function<void()>> _screenshootPlatformBehaviours;
    int _clickSubscription = -1;
    ApplicationInfo* _applicationInfo = nullptr;  // owned by the app, which outlives every scene
    AndroidBridge* _androidBridge = nullptr;      // likewise
};

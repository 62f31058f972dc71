#pragma once
#include "debug/CheatService.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/services/DeviceInfo.h"
#include "platform/engine/services/Resources.h"

// An invisible button: on a trusted device its sixth tap toggles the debug console.
class CheatBtnForTrustedDevice final : public Component {
    COMPONENT(CheatBtnForTrustedDevice, Component)

public:
    static constexpr int CLICKS_MAX_COUNT = 5;

    void Construct(CheatService& cheatService, const DeviceInfo& deviceInfo, const Resources& resources) {
        _cheatService = &cheatService;
        _deviceInfo = &deviceInfo;
        _resources = &resources;
    }
    void OnClick();
    bool IsSupported() const { return _isSupported; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int _clicksCount = 0;
    bool _isSupported = false;
    int _clickSubscription = -1;
    // Process-wide services bound in the container.
    CheatService* _cheatService = nullptr;
    const DeviceInfo* _deviceInfo = nullptr;
    const Resources* _resources = nullptr;
};

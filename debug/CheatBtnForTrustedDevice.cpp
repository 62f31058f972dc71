/*
 * Counts taps on a button and toggles the debug console after enough of them. Trust is decided
 * once, in Start, and taps on a device that fails the check are not even counted.
 */
#include "debug/CheatBtnForTrustedDevice.h"

#include "debug/CheatService.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"

void CheatBtnForTrustedDevice::Start() {
    _isSupported = CheatService::IsTrustedDevice(_deviceInfo, _resources);
    if (auto* button = GetSceneObject().GetComponent<Button>()) {
        _clickSubscription = button->OnClick().Subscribe([this] { OnClick(); });
    }
}

void CheatBtnForTrustedDevice::OnDestroy() {
    if (auto* button = GetSceneObject().GetComponent<Button>(); button != nullptr && _clickSubscription >= 0) {
        button->OnClick().Unsubscribe(_clickSubscription);
    }
}

void CheatBtnForTrustedDevice::OnClick() {
    if (!_isSupported || _cheatService == nullptr) {
        return;
    }
    // Taps 1 to 5 only raise the count; the sixth makes it 6 > 5, toggles and starts again from
    // zero. No time limit applies between taps.
    if (++_clicksCount > CLICKS_MAX_COUNT) {
        _clicksCount = 0;
        _cheatService->Toggle();
    }
}

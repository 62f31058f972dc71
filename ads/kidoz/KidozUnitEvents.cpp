/*
 * Subscribes a unit's handlers with the SDK and keeps the tokens for unsubscribing.
 */
#include "ads/kidoz/KidozUnitEvents.h"

#include "ads/core/BaseAdScript.h"
#include "platform/kidoz/KidozSdk.h"

void KidozUnitEvents::Subscribe(KidozEvent event, Handler onMainThread) {
    BaseAdScript* unit = &_unit;
    _tokens.push_back(_sdk.Subscribe(event, [gate = _unit.Reports(), unit, onMainThread](const std::string& value) {
        // The queued call copies value, as the SDK's string may be gone by then.
        gate->Run([&] { unit->CallInMainThread([onMainThread, value] { onMainThread(value); }); });
    }));
}

void KidozUnitEvents::UnsubscribeAll() {
    for (int token : _tokens) {
        _sdk.Unsubscribe(token);
    }
    _tokens.clear();
}

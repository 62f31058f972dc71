/*
 * Polls a condition from a coroutine on a host component and runs a callback once the condition
 * lets go; the running flag is shared by the gate and its finisher, so neither depends on the
 * other staying alive.
 */
#include "ads/admob/AWaitFor.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/services/IReachability.h"
#include "platform/ump/UmpSdk.h"

AWaitFor::~AWaitFor() {
    Component* host = _host.Get();
    // Nothing is stopped once the finisher has cleared the flag, or when the host is already gone.
    if (*_running && host != nullptr) {
        host->StopCoroutine(_cor_wait);
    }
}

void AWaitFor::Wait(Component& monoBeh, std::function<void()> onFinish) {
    if (*_running) {
        return;
    }
    *_running = true;
    _host = &monoBeh;
    auto finisher = [running = _running, onFinish = std::move(onFinish)] {
        *running = false;
        if (onFinish) {
            onFinish();
        }
    };
    // The routine's first step runs now, so a condition that already holds finishes in here.
    RoutineHandle handle = monoBeh.StartCoroutine(CorWait(_isNeedWait, _timeDelay, std::move(finisher)));
    if (*_running) {
        _cor_wait = handle;
    }
}

// Static, with its arguments taken by value, so the coroutine frame owns the condition and the
// finisher across each suspension and reads no member of the gate.
Routine AWaitFor::CorWait(std::function<bool()> isNeedWait, float timeDelay, std::function<void()> finisher) {
    while (isNeedWait && isNeedWait()) {
        co_await WaitForSecondsRealtime{timeDelay};
    }
    finisher();
}

WaitForInternetReachability::WaitForInternetReachability(const IReachability& reachability)
    : AWaitFor([&reachability] { return reachability.InternetReachability() == NetworkReachability::NotReachable; }, TIME_DELAY) {
}

WaitForCanRequestAds::WaitForCanRequestAds(const UmpSdk& consent)
    : AWaitFor([&consent] { return !consent.CanRequestAds(); }, TIME_DELAY) {}

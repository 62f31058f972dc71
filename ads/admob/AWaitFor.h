#pragma once
#include <functional>
#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/core/RoutineHandle.h"

class Component;
class IReachability;
class UmpSdk;

// A start gate: waits, checking every `_timeDelay` seconds of real time, until its condition no
// longer needs waiting, then calls the finisher once. A second Wait while one runs is ignored.
class AWaitFor {
public:
    virtual ~AWaitFor();

    void Wait(Component& monoBeh, std::function<void()> onFinish);
    bool IsWaiting() const { return *_running; }

protected:
    AWaitFor(std::function<bool()> isNeedWait, float timeDelay) : _isNeedWait(std::move(isNeedWait)), _timeDelay(timeDelay) {}

private:
    static Routine CorWait(std::function<bool()> isNeedWait, float timeDelay, std::function<void()> finisher);

    std::function<bool()> _isNeedWait;
    float _timeDelay;
    RoutineHandle _cor_wait;
    Ref<Component> _host;
    // Read by the finisher, which may run after this gate is gone.
    std::shared_ptr<bool> _running = std::make_shared<bool>(false);
};

// Waits while the device reports no internet; carrier data or a local network ends the wait.
class WaitForInternetReachability final : public AWaitFor {
public:
    static constexpr float TIME_DELAY = 0.5f;
    explicit WaitForInternetReachability(const IReachability& reachability);
};

// Waits while the consent SDK does not allow ad requests.
class WaitForCanRequestAds final : public AWaitFor {
public:
    static constexpr float TIME_DELAY = 0.5f;
    explicit WaitForCanRequestAds(const UmpSdk& consent);
};

#pragma once
#include <functional>
#include <memory>

#include "ads/core/AdsType.h"
#include "ads/core/ReportGate.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "util/BaseLogScript.h"

struct AppConfig;
class IMainThreadExecutor;

// One ad unit inside a network source: loads, shows and reloads one kind of ad. SDK reports
// arrive on other threads and are handed to the main thread; waits run in real time.
class BaseAdScript : public BaseLogScript {
public:
    explicit BaseAdScript(AdsType adsType) : _adsType(adsType) {}
    ~BaseAdScript() override { StopReports(); }

    AdsType GetAdsType() const { return _adsType; }

    virtual void Init(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor, const AppConfig& appConfig) = 0;
    virtual bool IsReadyToShow() const = 0;
    virtual bool IsExecutingNow() const = 0;
    virtual void Dispose() = 0;

    void SetCoroutinePlayer(Component& coroutinePlayer) { _coroutinePlayer = &coroutinePlayer; }
    void SetMaintThreadExecutor(IMainThreadExecutor& mainThreadExecutor) { _mainThreadExecutor = &mainThreadExecutor; }
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    // Starts CorWait on the routine host and returns its handle, so a pending wait can be seen.
    RoutineHandle Wait(double seconds, std::function<void()> action);
    static Routine CorWait(double seconds, std::function<void()> action);
    // The action runs on the main thread, unless the unit is gone by then.
    void CallInMainThread(std::function<void()> action);
    // SDK listeners hold this and run their reports inside it (see ReportGate).
    const std::shared_ptr<ReportGate>& Reports() const { return _reports; }
    // Turns away every later report; the owner calls it before the unit goes, the destructor too.
    void StopReports() { _reports->Close(); }

protected:
    Ref<Component> _coroutinePlayer;
    IMainThreadExecutor* _mainThreadExecutor = nullptr;  // a process-wide service

private:
    AdsType _adsType;
    std::shared_ptr<ReportGate> _reports = std::make_shared<ReportGate>();
};

/*
 * Runs an ad unit's waits on a borrowed routine host and passes its reports to the main thread,
 * where they run only while the unit's gate is open. The host and the executor must be set first;
 * without them the routine or report is dropped with a log line.
 */
#include "ads/core/BaseAdScript.h"

#include "app/core/IMainThreadExecutor.h"
#include "platform/engine/core/Log.h"

RoutineHandle BaseAdScript::StartCoroutine(Routine routine) {
    Component* player = _coroutinePlayer.Get();
    if (player == nullptr) {
        ScriptLog("no routine host; the routine is dropped");
        return {};
    }
    return player->StartCoroutine(std::move(routine));
}

void BaseAdScript::StopCoroutine(RoutineHandle handle) {
    if (Component* player = _coroutinePlayer.Get()) {
        player->StopCoroutine(handle);
    }
}

RoutineHandle BaseAdScript::Wait(double seconds, std::function<void()> action) {
    return StartCoroutine(CorWait(seconds, std::move(action)));
}

// The action is taken by value so that it lives in the coroutine's frame until the wait ends.
Routine BaseAdScript::CorWait(double seconds, std::function<void()> action) {
    co_await WaitForSecondsRealtime{seconds};
    if (action) {
        action();
    }
}

void BaseAdScript::CallInMainThread(std::function<void()> action) {
    if (_mainThreadExecutor == nullptr) {
        Log::Error(ScriptName() + " - no main-thread executor; a report is lost");
        return;
    }
    // A unit is destroyed on the main thread, so a closed gate there means the unit is gone.
    _mainThreadExecutor->ExecuteInMainThread([reports = _reports, action = std::move(action)] {
        if (reports->IsOpen()) {
            action();
        }
    });
}

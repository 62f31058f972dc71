#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"

// Named apart from other test helpers: test executables hold many areas' files, and two
// same-named classes with inline members would silently merge at link time.
namespace core_test {

// Every hook of every test component lands here as "<object name>.<hook>", so one list shows the
// order across components. Tests clear it in SetUp.
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

// Returns what was logged since the last call, so each step of a test checks only its own hooks.
inline std::vector<std::string> TakeHookLog() { return std::exchange(HookLog(), {}); }

inline void RecordHook(const Component& component, const std::string& hook) {
    HookLog().push_back(component.GetSceneObject().Name() + "." + hook);
}

// Logs every lifecycle hook; tests plug extra behaviour into the frame hooks.
class Recorder : public Component {
    COMPONENT(Recorder, Component)

public:
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onLateUpdate;
    std::function<void(Recorder&)> onDestroy;

protected:
    void Awake() override { RecordHook(*this, "Awake"); }
    void OnEnable() override { RecordHook(*this, "OnEnable"); }
    void Start() override {
        RecordHook(*this, "Start");
        if (onStart) {
            onStart(*this);
        }
    }
    void Update() override {
        RecordHook(*this, "Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override {
        RecordHook(*this, "LateUpdate");
        if (onLateUpdate) {
            onLateUpdate(*this);
        }
    }
    void OnDisable() override { RecordHook(*this, "OnDisable"); }
    void OnDestroy() override {
        RecordHook(*this, "OnDestroy");
        if (onDestroy) {
            onDestroy(*this);
        }
    }
};

// Only the hooks that happen once per component life, so frame hooks do not crowd the log.
class LifeRecorder : public Component {
    COMPONENT(LifeRecorder, Component)

protected:
    void Awake() override { RecordHook(*this, "Awake"); }
    void OnEnable() override { RecordHook(*this, "OnEnable"); }
    void Start() override { RecordHook(*this, "Start"); }
    void OnDisable() override { RecordHook(*this, "OnDisable"); }
    void OnDestroy() override { RecordHook(*this, "OnDestroy"); }
};

// Collects error lines for the life of a test and keeps stderr quiet meanwhile.
class ErrorCapture final {
public:
    ErrorCapture() {
        Log::SetStderrEnabled(false);
        _token = Log::AddListener([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) {
                errors.emplace_back(line);
            }
        });
    }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;
    ~ErrorCapture() {
        Log::RemoveListener(_token);
        Log::SetStderrEnabled(true);
    }

    std::vector<std::string> errors;

private:
    int _token = 0;
};

}  // namespace core_test

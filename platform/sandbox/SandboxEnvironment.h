#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/IFrameListener.h"
#include "platform/engine/core/Ref.h"
#include "platform/sandbox/ITestAdPresenter.h"
#include "platform/sandbox/SandboxAppState.h"
#include "platform/sandbox/SandboxPrivacy.h"
#include "platform/sandbox/SandboxProfileSet.h"
#include "platform/sandbox/SandboxRandom.h"
#include "platform/sandbox/SandboxScheduler.h"
#include "platform/sandbox/SandboxSettings.h"

class Resources;
class SceneObject;
class World;

// What the SDK stand-ins share: their profiles, one seeded generator, a worker thread each, the
// consent decision the ad stand-ins read, the app-state notifier, and the drawing of test ads.
// It outlives every stand-in made on it. On manual timing it moves the stand-ins' timelines by
// the frame's real-time step at the start of each frame.
class SandboxEnvironment final : private IFrameListener {
public:
    SandboxEnvironment(World& world, SandboxProfileSet profiles, SandboxSettings settings,
                       std::unique_ptr<ITestAdPresenter> presenter);
    SandboxEnvironment(const SandboxEnvironment&) = delete;
    SandboxEnvironment& operator=(const SandboxEnvironment&) = delete;
    ~SandboxEnvironment() override;

    // Loads the profiles from the resource folder and the settings' file and overrides, logging
    // each problem once.
    static SandboxProfileSet LoadProfiles(const Resources& resources, const SandboxSettings& settings);

    // The SDK's own worker, made on first use.
    SandboxScheduler& Scheduler(std::string_view sdk);
    // Stops every worker for good, those made later too: no report runs after it returns. The end
    // of a run calls it before the services the reports reach go (see SandboxScheduler::Stop).
    void StopWorkers();
    SandboxProfileSet::Profile Profile(std::string_view sdk) const { return _profiles.Get(sdk); }
    SandboxRandom& Random() { return _random; }
    SandboxPrivacy& Privacy() { return _privacy; }
    SandboxAppState& AppState() { return _appState; }
    ITestAdPresenter& Presenter() { return *_presenter; }
    const SandboxSettings& Settings() const { return _settings; }
    // Manual timing: moves every stand-in's timeline on and waits for what fell due.
    void Advance(double seconds);

private:
    void OnFramePhase(FramePhase phase) override;

    World& _world;
    SandboxProfileSet _profiles;
    SandboxSettings _settings;
    std::unique_ptr<ITestAdPresenter> _presenter;
    SandboxRandom _random;
    SandboxPrivacy _privacy;
    SandboxAppState _appState;
    std::mutex _schedulersMutex;
    std::map<std::string, std::unique_ptr<SandboxScheduler>, std::less<>> _schedulers;
    bool _workersStopped = false;
    std::vector<SandboxScheduler*> _advancing;  // Advance's list, kept for its storage
    Ref<SceneObject> _relay;
};

#include "platform/sandbox/SandboxEnvironment.h"

#include <random>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/sandbox/SandboxAppStateRelay.h"

namespace {

// Seed 0 asks for a fresh seed from the system, so such a run does not repeat.
std::uint32_t SeedOf(const SandboxSettings& settings) {
    if (settings.seed != 0) {
        return settings.seed;
    }
    return std::random_device{}();
}

}  // namespace

// The seed is read from the _settings member, since the parameter has been moved from by then;
// this relies on _settings being declared before _random.
SandboxEnvironment::SandboxEnvironment(World& world, SandboxProfileSet profiles, SandboxSettings settings,
                                       std::unique_ptr<ITestAdPresenter> presenter)
    : _world(world),
      _profiles(std::move(profiles)),
      _settings(std::move(settings)),
      _presenter(std::move(presenter)),
      _random(SeedOf(_settings)) {
    SceneObject& relay = _world.CreateObject("SandboxAppState");
    _world.DontDestroyOnLoad(relay);
    relay.AddComponent<SandboxAppStateRelay>().SetAppState(&_appState);
    _relay = &relay;
    if (_settings.timing == SandboxScheduler::Timing::Manual) {
        _world.AddFrameListener(*this);
    }
}

SandboxEnvironment::~SandboxEnvironment() {
    // Workers stop before the presenter and the rest they may report into go away.
    StopWorkers();
    if (_settings.timing == SandboxScheduler::Timing::Manual) {
        _world.RemoveFrameListener(*this);
    }
    // The relay object may already have been destroyed with its scene world, in which case there
    // is nothing to detach.
    if (SceneObject* relay = _relay.Get()) {
        relay->GetComponent<SandboxAppStateRelay>()->SetAppState(nullptr);
        _world.Destroy(*relay);
    }
    std::lock_guard lock(_schedulersMutex);
    _schedulers.clear();
}

SandboxProfileSet SandboxEnvironment::LoadProfiles(const Resources& resources, const SandboxSettings& settings) {
    SandboxProfileSet profiles = SandboxProfileSet::Load(resources, settings.profiles);
    for (const std::string& error : profiles.Errors()) {
        Log::Error(error);
    }
    return profiles;
}

// The reference stays good until the environment is destroyed, since the map holds pointers and
// entries are erased only there.
SandboxScheduler& SandboxEnvironment::Scheduler(std::string_view sdk) {
    std::lock_guard lock(_schedulersMutex);
    auto found = _schedulers.find(sdk);
    if (found == _schedulers.end()) {
        found = _schedulers
                    .emplace(std::string(sdk),
                             std::make_unique<SandboxScheduler>(std::string(sdk), _settings.timing, _settings.threading))
                    .first;
        // A worker first asked for after StopWorkers is stopped before anyone can use it.
        if (_workersStopped) {
            found->second->Stop();
        }
    }
    return *found->second;
}

void SandboxEnvironment::StopWorkers() {
    std::vector<SandboxScheduler*> schedulers;
    {
        std::lock_guard lock(_schedulersMutex);
        // Set under the lock that Scheduler takes, so a worker is either in this list or made
        // already stopped.
        _workersStopped = true;
        for (auto& [name, scheduler] : _schedulers) {
            schedulers.push_back(scheduler.get());
        }
    }
    // Unlocked while they finish, since a running report may ask for another stand-in's worker.
    for (SandboxScheduler* scheduler : schedulers) {
        scheduler->Stop();
    }
}

void SandboxEnvironment::Advance(double seconds) {
    // Unlocked while the workers run, since a report may ask for another stand-in's worker. The
    // list's storage is reused from frame to frame; a nested call gets a list of its own.
    std::vector<SandboxScheduler*> schedulers;
    {
        std::lock_guard lock(_schedulersMutex);
        schedulers.swap(_advancing);
        schedulers.clear();
        for (auto& [name, scheduler] : _schedulers) {
            schedulers.push_back(scheduler.get());
        }
    }
    for (SandboxScheduler* scheduler : schedulers) {
        scheduler->Advance(seconds);
    }
    std::lock_guard lock(_schedulersMutex);
    // Keeps the larger storage: if a nested call left room for 4 and this list has room for 8, the
    // 8 are kept.
    if (schedulers.capacity() > _advancing.capacity()) {
        _advancing.swap(schedulers);
    }
}

void SandboxEnvironment::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::InputPoll) {
        // Unscaled time keeps the timelines moving when the game's time scale is 0.
        Advance(_world.GetTime().UnscaledDeltaTime());
    }
}

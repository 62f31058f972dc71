/*
 * Looks clips up in a map by path, reading and decoding only on the first request, and passes
 * pause state on to the backend. The listener's pause event and the application's both end in
 * ApplyPause, which combines the two flags and pushes the result.
 */
#include "platform/engine/audio/AudioSystem.h"

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/services/Resources.h"

AudioSystem::AudioSystem(const Resources& resources, std::unique_ptr<IAudioBackend> backend)
    : _resources(&resources), _backend(std::move(backend)) {
    // The pause may already be on, and the event reports only later changes.
    ApplyPause();
    _pauseToken = AudioListener::OnPauseChanged().Subscribe([this](bool) { ApplyPause(); });
}

AudioSystem::~AudioSystem() {
    AudioListener::OnPauseChanged().Unsubscribe(_pauseToken);
    if (_applicationPauseSource != nullptr) {
        _applicationPauseSource->Unsubscribe(_applicationPauseToken);
    }
    // Clips go while the backend still exists, because their data may belong to its library.
    _clips.clear();
}

void AudioSystem::FollowApplicationPause(Event<bool>& pauseChanged, bool pausedNow) {
    if (_applicationPauseSource != nullptr) {
        _applicationPauseSource->Unsubscribe(_applicationPauseToken);
    }
    _applicationPauseSource = &pauseChanged;
    _applicationPauseToken = pauseChanged.Subscribe([this](bool paused) {
        _applicationPaused = paused;
        ApplyPause();
    });
    _applicationPaused = pausedNow;
    ApplyPause();
}

void AudioSystem::ApplyPause() {
    bool paused = AudioListener::Pause() || _applicationPaused;
    if (paused != _paused) {
        Log::Info(paused ? "Audio - paused" : "Audio - playing");
    }
    _paused = paused;
    // Sent even when nothing changed, so the constructor's call gives the backend its starting
    // state.
    _backend->SetPaused(paused);
}

AudioClip* AudioSystem::LoadClip(const std::string& path) {
    if (auto found = _clips.find(path); found != _clips.end()) {
        return found->second.get();
    }
    // The entry is made before the read, so a failure leaves a null that the lookup above returns
    // next time without reading again.
    std::unique_ptr<AudioClip>& slot = _clips[path];
    std::optional<std::vector<std::uint8_t>> bytes = _resources->LoadBytes(path);
    if (!bytes) {
        Log::Error("Audio clip '" + path + "' was not found in the resource folder");
        return nullptr;
    }
    std::string error;
    slot = _backend->LoadClip(path, *bytes, error);
    if (slot == nullptr) {
        Log::Error("Audio clip '" + path + "' could not be read: " + error);
    }
    return slot.get();
}

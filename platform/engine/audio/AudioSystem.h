#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/IAudioBackend.h"
#include "platform/engine/core/Event.h"

class Resources;

// The game's sound service: loads clips from the resource folder once each and owns them, and
// keeps its backend in step with the global audio pause.
class AudioSystem final {
public:
    AudioSystem(const Resources& resources, std::unique_ptr<IAudioBackend> backend);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    // The clip at a resource path ("Audio/click"), or null after one logged error naming it;
    // asking again for a bad path answers null without another line.
    AudioClip* LoadClip(const std::string& path);
    IAudioBackend& Backend() { return *_backend; }
    // Holds every sound and the music while the application is paused, whatever the global
    // audio pause says; both must be off for sound to play.
    void FollowApplicationPause(Event<bool>& pauseChanged, bool pausedNow);

private:
    const Resources* _resources;  // owned by the app, which outlives its services
    std::unique_ptr<IAudioBackend> _backend;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>
        _clips;  // null for paths that failed; freed before the backend
    void ApplyPause();

    int _pauseToken = 0;
    bool _applicationPaused = false;
    bool _paused = false;
    Event<bool>* _applicationPauseSource = nullptr;  // the world's, which outlives the services
    int _applicationPauseToken = 0;
};

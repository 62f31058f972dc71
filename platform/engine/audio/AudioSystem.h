#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/IAudioBackend.h"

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

private:
    const Resources* _resources;  // owned by the app, which outlives its services
    std::unique_ptr<IAudioBackend> _backend;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> _clips;  // null for paths that failed; freed before the backend
    int _pauseToken = 0;
};

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"

// Where sounds are really made. Voices are small positive ids; 0 means nothing was started, and
// an id whose sound has ended or was replaced answers "not playing" and ignores calls.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // Null, with `error` saying why, when the bytes are not a sound this backend can play.
    virtual std::unique_ptr<AudioClip> LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                                std::string& error) = 0;
    virtual int Play(const AudioClip& clip, float volume, bool loop, bool oneShot) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Holds every voice, and the ones started while held, until released.
    virtual void SetPaused(bool paused) = 0;
};

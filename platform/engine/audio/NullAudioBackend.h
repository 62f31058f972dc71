#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/engine/audio/IAudioBackend.h"

// Makes no sound and remembers what it was asked to play, for tests and headless runs. Sounds
// play until stopped, or until FinishVoice says they ran out.
class NullAudioBackend final : public IAudioBackend {
public:
    struct PlayRecord {
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
        bool oneShot = false;
        bool operator==(const PlayRecord&) const = default;
    };
    struct Voice {
        PlayRecord record;
        bool paused = false;
    };

    std::unique_ptr<AudioClip> LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                        std::string& error) override;
    int Play(const AudioClip& clip, float volume, bool loop, bool oneShot) override;
    void Stop(int voice) override { _voices.erase(voice); }
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override { return _voices.contains(voice); }
    void SetPaused(bool paused) override;

    const std::vector<PlayRecord>& Played() const { return _played; }
    // The voices still sounding (or held by the pause), by id.
    const std::map<int, Voice>& Voices() const { return _voices; }
    bool IsPaused() const { return _paused; }
    void FinishVoice(int voice) { _voices.erase(voice); }

private:
    std::vector<PlayRecord> _played;
    std::map<int, Voice> _voices;
    int _nextVoice = 1;
    bool _paused = false;
};

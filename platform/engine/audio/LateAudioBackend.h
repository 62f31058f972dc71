#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/IAudioBackend.h"

// Stands in for a backend that arrives after start-up (the sound module, opened after the first
// frame). Until then clips are checked and kept as bytes, and voices are remembered; when the
// backend comes (Adopt) the clips are loaded into it and the looping voices still wanted start on
// it. Short sounds asked for before are not played late. If no backend comes (GiveUp) the game
// runs silently. Main thread only.
class LateAudioBackend final : public IAudioBackend {
public:
    LateAudioBackend() = default;
    LateAudioBackend(const LateAudioBackend&) = delete;
    LateAudioBackend& operator=(const LateAudioBackend&) = delete;
    ~LateAudioBackend() override;

    void Adopt(std::unique_ptr<IAudioBackend> backend);
    void GiveUp();
    bool IsWaiting() const { return _backend == nullptr && !_gaveUp; }
    // The backend adopted, or null.
    IAudioBackend* Adopted() const { return _backend.get(); }

    std::unique_ptr<AudioClip> LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                        std::string& error) override;
    int Play(const AudioClip& clip, float volume, bool loop, bool oneShot) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void SetPaused(bool paused) override;

private:
    class LateClip;
    // A voice asked for before the backend came; `real` is its voice there once started.
    struct EarlyVoice {
        const LateClip* clip = nullptr;
        float volume = 1.0f;
        bool loop = false;
        bool oneShot = false;
        int real = 0;
    };

    // The backend's voice behind one of ours, or 0.
    int RealVoice(int voice) const;

    std::unique_ptr<IAudioBackend> _backend;
    bool _gaveUp = false;
    bool _paused = false;
    std::vector<LateClip*> _waitingClips;  // data of clips loaded before the backend came; the clips' owner frees them first
    std::map<int, EarlyVoice> _earlyVoices;
    int _nextVoice = 1;
    // Voices started after the backend came are its own ids moved past the early ones.
    int _voiceOffset = 0;
};

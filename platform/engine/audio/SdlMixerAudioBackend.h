#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/audio/IAudioBackend.h"

// Sound through SDL2_mixer, opened once for the backend's life. When no device opens it gives one
// warning and carries on silently: clips still load (and bad ones are still reported), nothing sounds.
// Desktop builds keep it in the sound module (platform/modules/audio), whose warnings go to the
// program's log through `warn`.
class SdlMixerAudioBackend final : public IAudioBackend {
public:
    static constexpr int FREQUENCY = 44100;
    static constexpr int CHANNELS = 32;
    static constexpr int CHUNK_SIZE = 1024;

    using Warn = std::function<void(std::string_view)>;

    explicit SdlMixerAudioBackend(Warn warn);
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;
    ~SdlMixerAudioBackend() override;

    bool IsOpen() const { return _open; }

    std::unique_ptr<AudioClip> LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                        std::string& error) override;
    int Play(const AudioClip& clip, float volume, bool loop, bool oneShot) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void SetPaused(bool paused) override;

private:
    // The mixer channel still playing this voice, or -1.
    int ChannelOf(int voice) const;

    std::vector<int> _channelVoice;  // per channel, the voice last started on it
    int _nextVoice = 1;
    bool _open = false;
    bool _subsystemStarted = false;
    bool _paused = false;
};

/*
 * Plays decoded chunks on a fixed set of SDL_mixer channels. Play gives each started sound a fresh
 * voice id and notes it against its channel; Stop, SetVolume and IsPlaying go back from id to
 * channel through ChannelOf. If the device did not open, _open stays false and Play answers 0.
 */
#include "platform/engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/AudioProbe.h"

namespace {

// Owns the chunk and frees it with the clip, which must happen before the mixer closes.
class MixChunkData final : public IAudioClipData {
public:
    explicit MixChunkData(Mix_Chunk* chunk) : chunk(chunk) {}
    ~MixChunkData() override { Mix_FreeChunk(chunk); }
    MixChunkData(const MixChunkData&) = delete;
    MixChunkData& operator=(const MixChunkData&) = delete;
    Mix_Chunk* chunk;
};

// Clamps to 0..1 and scales to the mixer's 0..128, so 0.5 gives 64 and 1.5 gives 128.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend(Warn warn) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn(std::string("No audio device could be opened (") + SDL_GetError() + "); the game runs silently");
        return;
    }
    _subsystemStarted = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, 2, CHUNK_SIZE) != 0) {
        warn(std::string("No audio device could be opened (") + Mix_GetError() + "); the game runs silently");
        return;
    }
    _open = true;
    // One entry per allocated channel, indexed by channel number; 0 means no voice.
    _channelVoice.assign(static_cast<std::size_t>(Mix_AllocateChannels(CHANNELS)), 0);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Undoes only the steps that succeeded, in reverse order: the device may have failed after the
    // subsystem started.
    if (_open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (_subsystemStarted) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::unique_ptr<AudioClip> SdlMixerAudioBackend::LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                                          std::string& error) {
    std::optional<float> length = AudioProbe::Check(bytes, error);
    if (!length) {
        return nullptr;
    }
    if (!_open) {
        return std::make_unique<AudioClip>(name, *length, nullptr);
    }
    // The final 1 makes the mixer close the stream. The chunk holds decoded samples, so the bytes
    // are not needed afterwards.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk == nullptr) {
        error = Mix_GetError();
        return nullptr;
    }
    // The divisor is 44100 × 2 × 2 = 176400, so 352800 decoded bytes count as 2 seconds. Used only
    // when the probe gave no positive length.
    float decoded = static_cast<float>(chunk->alen) / (static_cast<float>(FREQUENCY) * 2.0f * 2.0f);
    return std::make_unique<AudioClip>(name, *length > 0.0f ? *length : decoded, std::make_unique<MixChunkData>(chunk));
}

int SdlMixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop, bool oneShot) {
    (void)oneShot;
    auto* data = dynamic_cast<MixChunkData*>(clip.Data());
    if (!_open || data == nullptr) {
        return 0;
    }
    int channel = Mix_PlayChannel(-1, data->chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(_channelVoice.size())) {
        return 0;  // every channel busy: the sound is dropped, as a mixer does
    }
    // The channel is known only once the sound has started, and it still has the volume of
    // whatever played there before.
    Mix_Volume(channel, MixVolume(volume));
    // SetPaused reached only the channels playing at that moment, so a sound started during a
    // pause is held here.
    if (_paused) {
        Mix_Pause(channel);
    }
    int voice = _nextVoice++;
    // Overwriting the entry retires the previous voice on this channel: its id is no longer found.
    _channelVoice[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int SdlMixerAudioBackend::ChannelOf(int voice) const {
    // 0 marks an empty channel, so looking it up would match one that has no voice.
    if (voice <= 0) {
        return -1;
    }
    auto found = std::find(_channelVoice.begin(), _channelVoice.end(), voice);
    if (found == _channelVoice.end()) {
        return -1;
    }
    int channel = static_cast<int>(found - _channelVoice.begin());
    // A finished sound leaves its id in the table until the channel is reused, so the mixer is
    // asked as well. A paused channel still counts as playing.
    return Mix_Playing(channel) != 0 ? channel : -1;
}

void SdlMixerAudioBackend::Stop(int voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        _channelVoice[static_cast<std::size_t>(channel)] = 0;
    }
}

void SdlMixerAudioBackend::SetVolume(int voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Volume(channel, MixVolume(volume));
    }
}

bool SdlMixerAudioBackend::IsPlaying(int voice) const { return ChannelOf(voice) >= 0; }

void SdlMixerAudioBackend::SetPaused(bool paused) {
    _paused = paused;
    if (!_open) {
        return;
    }
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

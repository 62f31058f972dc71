/*
 * Validates clips with the probe and keeps played sounds as map entries, so a voice is playing
 * exactly while its entry exists.
 */
#include "platform/engine/audio/NullAudioBackend.h"

#include "platform/engine/audio/AudioProbe.h"

std::unique_ptr<AudioClip> NullAudioBackend::LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                                      std::string& error) {
    std::optional<float> length = AudioProbe::Check(bytes, error);
    if (!length) {
        return nullptr;
    }
    // There is no decoded data, since Play needs only the name.
    return std::make_unique<AudioClip>(name, *length, nullptr);
}

int NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop, bool oneShot) {
    PlayRecord record{clip.Name(), volume, loop, oneShot};
    // This history keeps the volume first asked for; SetVolume changes only the live voice's copy.
    _played.push_back(record);
    int voice = _nextVoice++;
    _voices[voice] = Voice{record, _paused};
    return voice;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    if (auto found = _voices.find(voice); found != _voices.end()) {
        found->second.record.volume = volume;
    }
}

void NullAudioBackend::SetPaused(bool paused) {
    _paused = paused;
    for (auto& entry : _voices) {
        entry.second.paused = paused;
    }
}

/*
 * Wraps a backend that is handed over later and keeps the voice ids given out before then usable.
 * While waiting, LoadClip stores bytes in a LateClip and Play records an EarlyVoice. Adopt turns
 * both into the real backend's clips and voices, while GiveUp discards them. Afterwards calls are
 * forwarded, with RealVoice translating ids. A LateClip and its backend point at each other only
 * while the clip waits.
 */
#include "platform/engine/audio/LateAudioBackend.h"

#include <algorithm>

#include "platform/engine/audio/AudioProbe.h"
#include "platform/engine/core/Log.h"

// A clip as the game holds it: the bytes until the backend comes, then the backend's own clip.
class LateAudioBackend::LateClip final : public IAudioClipData {
public:
    LateClip(LateAudioBackend* owner, std::string name, std::vector<std::uint8_t> bytes)
        : owner(owner), name(std::move(name)), bytes(std::move(bytes)) {}
    LateClip(std::string name, std::unique_ptr<AudioClip> real) : name(std::move(name)), real(std::move(real)) {}
    LateClip(const LateClip&) = delete;
    LateClip& operator=(const LateClip&) = delete;
    ~LateClip() override {
        // A clip freed while waiting takes itself off the list, or Adopt would load into freed
        // memory.
        if (owner != nullptr) {
            std::erase(owner->_waitingClips, this);
        }
    }

    LateAudioBackend* owner = nullptr;  // while waiting for the backend
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<AudioClip> real;
};

LateAudioBackend::~LateAudioBackend() {
    // Clips that outlive the backend must not reach back into its list from their destructors.
    for (LateClip* clip : _waitingClips) {
        clip->owner = nullptr;
    }
}

void LateAudioBackend::Adopt(std::unique_ptr<IAudioBackend> backend) {
    if (backend == nullptr || !IsWaiting()) {
        return;
    }
    _backend = std::move(backend);
    // The pause is passed on before any voice starts, so loops begun below are held if the game is
    // paused.
    _backend->SetPaused(_paused);
    for (LateClip* clip : _waitingClips) {
        std::string error;
        clip->real = _backend->LoadClip(clip->name, clip->bytes, error);
        if (clip->real == nullptr) {
            Log::Error("Audio clip '" + clip->name + "' could not be read: " + error);
        }
        clip->bytes = {};
        clip->owner = nullptr;
    }
    _waitingClips.clear();
    for (auto it = _earlyVoices.begin(); it != _earlyVoices.end();) {
        EarlyVoice& voice = it->second;
        // Only loops whose clip loaded are started. One-shots and failed clips keep real at 0 and
        // are erased on the next step, so their ids then answer "not playing".
        if (voice.loop && voice.clip->real != nullptr) {
            voice.real = _backend->Play(*voice.clip->real, voice.volume, voice.loop, voice.oneShot);
        }
        it = voice.real != 0 ? std::next(it) : _earlyVoices.erase(it);
    }
    // Early ids end at _nextVoice - 1, and later ones start above that. With early voices 1 to 3
    // the offset is 3, so the backend's voice 5 is handed out as 8 and cannot be mistaken for an
    // early id.
    _voiceOffset = _nextVoice - 1;
}

void LateAudioBackend::GiveUp() {
    if (!IsWaiting()) {
        return;
    }
    // Ends the waiting for good: a later Adopt returns at once, and Play answers 0.
    _gaveUp = true;
    for (LateClip* clip : _waitingClips) {
        clip->bytes = {};
        clip->owner = nullptr;
    }
    _waitingClips.clear();
    _earlyVoices.clear();
}

std::unique_ptr<AudioClip> LateAudioBackend::LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                                      std::string& error) {
    if (_backend != nullptr) {
        std::unique_ptr<AudioClip> real = _backend->LoadClip(name, bytes, error);
        if (real == nullptr) {
            return nullptr;
        }
        // Read before the move below, which leaves real empty.
        float length = real->Length();
        return std::make_unique<AudioClip>(name, length, std::make_unique<LateClip>(name, std::move(real)));
    }
    // With no backend to decode the bytes, the probe alone rejects bad ones and supplies the
    // length.
    std::optional<float> length = AudioProbe::Check(bytes, error);
    if (!length) {
        return nullptr;
    }
    if (_gaveUp) {
        return std::make_unique<AudioClip>(name, *length, nullptr);
    }
    auto data = std::make_unique<LateClip>(this, name, bytes);
    _waitingClips.push_back(data.get());
    return std::make_unique<AudioClip>(name, *length, std::move(data));
}

int LateAudioBackend::Play(const AudioClip& clip, float volume, bool loop, bool oneShot) {
    const auto* data = dynamic_cast<const LateClip*>(clip.Data());
    if (data == nullptr || _gaveUp) {
        return 0;
    }
    if (_backend == nullptr) {
        int voice = _nextVoice++;
        // Even a one-shot is recorded, so it counts as playing until it is stopped or the waiting
        // ends.
        _earlyVoices[voice] = EarlyVoice{data, volume, loop, oneShot, 0};
        return voice;
    }
    if (data->real == nullptr) {
        return 0;
    }
    int real = _backend->Play(*data->real, volume, loop, oneShot);
    return real != 0 ? real + _voiceOffset : 0;
}

int LateAudioBackend::RealVoice(int voice) const {
    // Ids above the offset are the backend's own, shifted. The rest were given out early and are
    // looked up in the map: with an offset of 3, id 8 gives 5, while id 2 gives whatever voice
    // Adopt started for it.
    if (voice > _voiceOffset && _backend != nullptr) {
        return voice - _voiceOffset;
    }
    auto found = _earlyVoices.find(voice);
    return found != _earlyVoices.end() ? found->second.real : 0;
}

void LateAudioBackend::Stop(int voice) {
    if (_backend != nullptr) {
        if (int real = RealVoice(voice); real != 0) {
            _backend->Stop(real);
        }
    }
    // While waiting this is the whole stop: a loop erased here is not started by Adopt.
    _earlyVoices.erase(voice);
}

void LateAudioBackend::SetVolume(int voice, float volume) {
    if (_backend == nullptr) {
        if (auto found = _earlyVoices.find(voice); found != _earlyVoices.end()) {
            // Adopt starts the loop at this latest volume.
            found->second.volume = volume;
        }
    } else if (int real = RealVoice(voice); real != 0) {
        _backend->SetVolume(real, volume);
    }
}

bool LateAudioBackend::IsPlaying(int voice) const {
    if (_backend == nullptr) {
        return _earlyVoices.contains(voice);
    }
    int real = RealVoice(voice);
    return real != 0 && _backend->IsPlaying(real);
}

void LateAudioBackend::SetPaused(bool paused) {
    _paused = paused;
    if (_backend != nullptr) {
        _backend->SetPaused(paused);
    }
}

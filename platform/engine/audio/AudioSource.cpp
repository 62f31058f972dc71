/*
 * Plays one main clip and overlapping one-shots through the audio system's backend, keeping the
 * voice numbers it returns. Awake loads the clip, enabling starts it when _playOnAwake is set, and
 * disabling stops it and the one-shots. Without an audio system nothing is played.
 */
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"

void AudioSource::Reflect(FieldVisitor& fields) {
    fields.Field("clip", _clipPath, FieldFlags::CanBeEmpty);
    fields.Field("volume", _volume, FieldFlags::CanBeZero);
    fields.Field("loop", _loop);
    fields.Field("playOnAwake", _playOnAwake);
}

void AudioSource::Awake() {
    if (_audio == nullptr) {
        Log::Error("AudioSource on '" + GetSceneObject().Path() + "' has no audio system; it stays silent");
        return;
    }
    if (!_clipPath.empty() && _clip == nullptr) {
        _clip = _audio->LoadClip(_clipPath);
    }
}

void AudioSource::OnEnable() {
    if (_playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::CanPlay(const AudioClip* clip) const { return _audio != nullptr && clip != nullptr; }

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_audio == nullptr) {
        return;
    }
    _audio->Backend().SetVolume(_voice, _volume);
    // A one-shot keeps its own scale: at volume 0.5 and scale 0.8 it plays at 0.4.
    for (const OneShot& shot : _oneShots) {
        _audio->Backend().SetVolume(shot.voice, _volume * shot.volumeScale);
    }
}

void AudioSource::Play() {
    if (!CanPlay(_clip)) {
        return;
    }
    // Stopping the old voice first keeps a second Play from layering the clip over itself.
    _audio->Backend().Stop(_voice);
    _voice = _audio->Backend().Play(*_clip, _volume, _loop, false);
}

void AudioSource::Stop() {
    if (_audio == nullptr) {
        return;
    }
    _audio->Backend().Stop(_voice);
    _voice = 0;
    for (const OneShot& shot : _oneShots) {
        _audio->Backend().Stop(shot.voice);
    }
    _oneShots.clear();
}

// Leaves running one-shots alone, unlike Stop.
void AudioSource::StopMainClip() {
    if (_audio == nullptr) {
        return;
    }
    _audio->Backend().Stop(_voice);
    _voice = 0;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!CanPlay(clip)) {
        return;
    }
    ForgetFinishedOneShots();
    float scale = std::max(volumeScale, 0.0f);
    // Capped at full volume: 0.5 times 3 is sent as 1. The scale is stored with the voice so
    // SetVolume can work out the product again.
    int voice = _audio->Backend().Play(*clip, std::min(_volume * scale, 1.0f), false, true);
    // Voice 0 counts as nothing started, so there is nothing to track.
    if (voice != 0) {
        _oneShots.push_back({voice, scale});
    }
}

// Callers must have checked _audio first. It is const because IsPlaying prunes the list too.
void AudioSource::ForgetFinishedOneShots() const {
    std::erase_if(_oneShots, [this](const OneShot& shot) { return !_audio->Backend().IsPlaying(shot.voice); });
}

bool AudioSource::IsPlayingMainClip() const { return _audio != nullptr && _audio->Backend().IsPlaying(_voice); }

bool AudioSource::IsPlaying() const {
    if (_audio == nullptr) {
        return false;
    }
    ForgetFinishedOneShots();
    return _audio->Backend().IsPlaying(_voice) || !_oneShots.empty();
}

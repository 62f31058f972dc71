#pragma once
#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/core/Component.h"

// Plays sounds on its object: one main clip (Play, Stop, loop) and any number of overlapping
// one-shots. Volume changes reach what is already sounding. Disabling or destroying it stops all.
class AudioSource final : public Component {
    COMPONENT(AudioSource, Component)

public:
    void Construct(AudioSystem& audio) { _audio = &audio; }

    AudioClip* Clip() const { return _clip; }
    void SetClip(AudioClip* clip) { _clip = clip; }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool PlayOnAwake() const { return _playOnAwake; }

    // Starts the main clip from the beginning, replacing it if it was sounding.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // Stops the main clip only; one-shots play on.
    void StopMainClip();
    // Plays the clip once over whatever sounds, at volume × volumeScale.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    // Whether the main clip or any one-shot still sounds (a held pause counts as sounding).
    bool IsPlaying() const;
    // The main clip alone, whatever one-shots sound over it.
    bool IsPlayingMainClip() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& fields);

private:
    struct OneShot {
        int voice;
        float volumeScale;
    };

    void ForgetFinishedOneShots() const;
    bool CanPlay(const AudioClip* clip) const;

    std::string _clipPath;
    float _volume = 1.0f;
    bool _loop = false;
    bool _playOnAwake = true;
    AudioClip* _clip = nullptr;     // owned by the audio system
    AudioSystem* _audio = nullptr;  // owned by the container, which outlives every scene
    int _voice = 0;
    mutable std::vector<OneShot> _oneShots;
};

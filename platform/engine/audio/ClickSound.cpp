/*
 * Plays the installed clip as a one-shot on the caller's source.
 */
#include "platform/engine/audio/ClickSound.h"

#include <utility>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"

void ClickSound::Install(std::string clipPath, SoundSwitch isSoundOn) {
    _clipPath = std::move(clipPath);
    _isSoundOn = std::move(isSoundOn);
}

void ClickSound::Play(AudioSource* source) const {
    // IsInstalled comes before the switch, because calling an empty std::function throws.
    if (source == nullptr || !IsInstalled() || !_isSoundOn()) {
        return;
    }
    source->PlayOneShot(_audio->LoadClip(_clipPath));
}

/*
 * Puts the world's sound switch in front of every call that starts playback. The switch is read
 * only at the moment of the call: a loop refused while it is off does not begin when it is turned
 * on, and a running loop needs StopLooping to end it.
 */
#include "dressup/AudioUtils.h"

#include <random>

#include "dressup/MyAudioSettings.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/World.h"
#include "util/ListExtensions.h"

void AudioUtils::PlaySound(AudioSource* audioSource, AudioClip* audioClip, float volumeScale) {
    if (audioSource == nullptr || !MyAudioSettings::IsSoundOn(audioSource->GetWorld())) {
        return;
    }
    audioSource->PlayOneShot(audioClip, volumeScale);
}

void AudioUtils::PlayRandomSound(AudioSource* audioSource, const std::vector<AudioClip*>& audioClips, float volumeScale) {
    if (audioSource == nullptr || audioClips.empty() || !MyAudioSettings::IsSoundOn(audioSource->GetWorld())) {
        return;
    }
    // Both bounds are inclusive, so three clips give 0 to 2. The empty check above keeps size() -
    // 1 from wrapping round.
    std::uniform_int_distribution<std::size_t> pick(0, audioClips.size() - 1);
    audioSource->PlayOneShot(audioClips[pick(ListExtensions::Generator())], volumeScale);
}

void AudioUtils::StartLoopingSound(AudioSource* audioSource, AudioClip* audioClip) {
    if (audioSource == nullptr || !MyAudioSettings::IsSoundOn(audioSource->GetWorld())) {
        return;
    }
    audioSource->SetLoop(true);
    audioSource->SetClip(audioClip);
    audioSource->Play();
}

void AudioUtils::StopLooping(AudioSource* audioSource) {
    if (audioSource == nullptr) {
        return;
    }
    audioSource->SetLoop(false);
    audioSource->Stop();
}

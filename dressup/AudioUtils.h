#pragma once
#include <cstdint>
#include <vector>

class AudioClip;
class AudioSource;

// Plays effects and loops only while the sound switch of the source's world is on. A missing source
// or clip plays nothing.
class AudioUtils final {
public:
    AudioUtils() = delete;

    static void PlaySound(AudioSource* audioSource, AudioClip* audioClip, float volumeScale = 1.0f);
    static void PlayRandomSound(AudioSource* audioSource, const std::vector<AudioClip*>& audioClips, float volumeScale = 1.0f);
    static void StartLoopingSound(AudioSource* audioSource, AudioClip* audioClip);
    // Always, whatever the switch: looping off and the source stopped.
    static void StopLooping(AudioSource* audioSource);
};

#pragma once
#include <functional>
#include <string>

class AudioSource;
class AudioSystem;

// The click of a tap on the screens drawn below the game (the parental gate), which cannot reach
// the game's own sound helpers. The game installs its clip and its sound switch, so one switch
// silences both; until it does, taps there are silent.
class ClickSound final {
public:
    using SoundSwitch = std::function<bool()>;

    explicit ClickSound(AudioSystem& audio) : _audio(&audio) {}

    // The clip's resource path ("Audio/click") and whether sound is on now, asked at each tap.
    void Install(std::string clipPath, SoundSwitch isSoundOn);
    bool IsInstalled() const { return !_clipPath.empty() && _isSoundOn != nullptr; }

    // Once over whatever the source plays, when installed and the switch is on.
    void Play(AudioSource* source) const;

private:
    AudioSystem* _audio;  // owned by the container, which outlives this service
    std::string _clipPath;
    SoundSwitch _isSoundOn;
};

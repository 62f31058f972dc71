#pragma once
#include <string>

class PreferenceStore;

// The stored music and sound switches, class-wide. They are read from the preference store once
// per process; later changes to the store by other means are not seen.
class MyAudioSettings final {
public:
    static constexpr const char* MUSIC_KEY = "music";
    static constexpr const char* SOUND_KEY = "sound";

    MyAudioSettings() = delete;

    // The store the switches live in; the app sets it at start-up and clears it on exit.
    // A new store starts over, so the switches are read from it on first use.
    static void SetPreferenceStore(PreferenceStore* store);

    static bool IsMusicOn();
    static void SetIsMusicOn(bool on);
    static bool IsSoundOn();
    static void SetIsSoundOn(bool on);
    static bool AreSettingsLoaded();
    static void Load();

private:
    struct State {
        PreferenceStore* store = nullptr;  // owned by the app, which clears it here before freeing it
        bool areSettingsLoaded = false;
        bool isMusicOn = true;
        bool isSoundOn = true;
    };
    static State& Settings();
    static void Store(const char* key, bool on);
};

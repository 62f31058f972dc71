#pragma once

class PreferenceStore;
class World;

// The stored music and sound switches, class-wide for each world: a world's switches are read once
// from the preference store its instance resolver serves (none without a resolver: both read as
// on) and written through to it on change; later changes to the store by other means are not seen.
// A new world starts unloaded and reads its own store.
class MyAudioSettings final {
public:
    static constexpr const char* MUSIC_KEY = "music";
    static constexpr const char* SOUND_KEY = "sound";

    MyAudioSettings() = delete;

    static bool IsMusicOn(World& world);
    static void SetIsMusicOn(World& world, bool on);
    static bool IsSoundOn(World& world);
    static void SetIsSoundOn(World& world, bool on);
    static bool AreSettingsLoaded(World& world);
    static void Load(World& world);

private:
    struct State {
        // The container's, resolved on the first load; the container outlives every use by the
        // world's components.
        PreferenceStore* store = nullptr;
        bool areSettingsLoaded = false;
        bool isMusicOn = true;
        bool isSoundOn = true;
    };
    static void Store(State& state, const char* key, bool on);
};

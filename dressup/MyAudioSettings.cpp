#include "dressup/MyAudioSettings.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/services/PreferenceStore.h"

MyAudioSettings::State& MyAudioSettings::Settings() {
    static State state;
    return state;
}

void MyAudioSettings::SetPreferenceStore(PreferenceStore* store) { Settings() = State{store}; }

bool MyAudioSettings::AreSettingsLoaded() { return Settings().areSettingsLoaded; }

void MyAudioSettings::Load() {
    State& state = Settings();
    if (state.areSettingsLoaded) {
        return;
    }
    // Without a store (a test, or before start-up) both switches read as on, like a first run.
    state.isMusicOn = state.store == nullptr || state.store->GetInt(MUSIC_KEY, 1) != 0;
    state.isSoundOn = state.store == nullptr || state.store->GetInt(SOUND_KEY, 1) != 0;
    state.areSettingsLoaded = true;
}

bool MyAudioSettings::IsMusicOn() {
    Load();
    return Settings().isMusicOn;
}

bool MyAudioSettings::IsSoundOn() {
    Load();
    return Settings().isSoundOn;
}

void MyAudioSettings::SetIsMusicOn(bool on) {
    Load();
    Settings().isMusicOn = on;
    Store(MUSIC_KEY, on);
}

void MyAudioSettings::SetIsSoundOn(bool on) {
    Load();
    Settings().isSoundOn = on;
    Store(SOUND_KEY, on);
}

void MyAudioSettings::Store(const char* key, bool on) {
    if (Settings().store == nullptr) {
        Log::Error(std::string("MyAudioSettings - no preference store to keep '") + key + "' in");
        return;
    }
    Settings().store->SetInt(key, on ? 1 : 0);
}

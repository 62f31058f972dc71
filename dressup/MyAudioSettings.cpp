/*
 * Caches two switches per world and writes changes through to the preference store. The getters
 * and setters call Load themselves, so callers need no setup step; the first call reads the store
 * and later ones return at the flag. Setters change the cache before storing, so a new value holds
 * for the world even when there is no store to keep it.
 */
#include "dressup/MyAudioSettings.h"

#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/PreferenceStore.h"

// Only reports the flag; unlike the getters it does not trigger a load.
bool MyAudioSettings::AreSettingsLoaded(World& world) { return world.Local<State>().areSettingsLoaded; }

void MyAudioSettings::Load(World& world) {
    State& state = world.Local<State>();
    if (state.areSettingsLoaded) {
        return;
    }
    // A world without services (a bare test world) has no store: both switches read as on, like
    // a first run.
    if (IInstanceResolver* resolver = world.InstanceResolver(); resolver != nullptr) {
        state.store = &resolver->Resolve<PreferenceStore>();
    }
    // A missing key reads as 1, so only a stored 0 turns a switch off.
    state.isMusicOn = state.store == nullptr || state.store->GetInt(MUSIC_KEY, 1) != 0;
    state.isSoundOn = state.store == nullptr || state.store->GetInt(SOUND_KEY, 1) != 0;
    state.areSettingsLoaded = true;
}

bool MyAudioSettings::IsMusicOn(World& world) {
    Load(world);
    return world.Local<State>().isMusicOn;
}

bool MyAudioSettings::IsSoundOn(World& world) {
    Load(world);
    return world.Local<State>().isSoundOn;
}

void MyAudioSettings::SetIsMusicOn(World& world, bool on) {
    // Must come before the assignment: a first load after it would overwrite the new value with
    // the stored one.
    Load(world);
    State& state = world.Local<State>();
    state.isMusicOn = on;
    Store(state, MUSIC_KEY, on);
}

void MyAudioSettings::SetIsSoundOn(World& world, bool on) {
    Load(world);
    State& state = world.Local<State>();
    state.isSoundOn = on;
    Store(state, SOUND_KEY, on);
}

void MyAudioSettings::Store(State& state, const char* key, bool on) {
    if (state.store == nullptr) {
        Log::Error(std::string("MyAudioSettings - no preference store to keep '") + key + "' in");
        return;
    }
    state.store->SetInt(key, on ? 1 : 0);
}

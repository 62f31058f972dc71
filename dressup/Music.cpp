/*
 * Keeps an audio source, an off mark and a stored preference in step with one flag. Start loads
 * the flag and BtnSound flips it; both then go through Apply, which alone touches the source and
 * the mark.
 */
#include "dressup/Music.h"

#include "platform/engine/core/Log.h"

void Music::Reflect(FieldVisitor& fields) {
    fields.Field("on", on);
    fields.Field("music", music, FieldFlags::CanBeNull);
    fields.Field("offMark", offMark, FieldFlags::CanBeNull);
    fields.Operation("BtnSound", &Music::BtnSound);
}

void Music::Start() {
    if (_preferences != nullptr) {
        // With nothing stored the default 1 means on; without a store the field keeps its own
        // value.
        on = _preferences->GetInt(MUZ_KEY, 1) != 0;
    }
    Apply();
}

void Music::BtnSound() {
    on = !on;
    Apply();
    if (_preferences == nullptr) {
        Log::Error("Music - no preference store to keep 'muz' in");
        return;
    }
    _preferences->SetInt(MUZ_KEY, on ? 1 : 0);
}

void Music::Apply() {
    if (AudioSource* source = music.Get()) {
        if (!on) {
            source->StopMainClip();  // the button's own click plays on
        } else if (!source->IsPlayingMainClip()) {
            // Played only when the main clip is silent, so applying the flag again does not
            // restart it.
            source->Play();
        }
    }
    if (SceneObject* mark = offMark.Get()) {
        mark->SetActive(!on);
    }
}

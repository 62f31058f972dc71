#include "dressup/Music.h"

#include "platform/engine/core/Log.h"

void Music::Reflect(FieldVisitor& fields) {
    fields.Field("on", on);
    fields.Field("music", music, FieldFlags::CanBeNull);
    fields.Field("offMark", offMark, FieldFlags::CanBeNull);
}

void Music::Start() {
    if (_preferences != nullptr) {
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
            source->Play();
        }
    }
    if (SceneObject* mark = offMark.Get()) {
        mark->SetActive(!on);
    }
}

bool Music::InvokeOperation(std::string_view name, SceneObject* argument) {
    (void)argument;
    if (name != "BtnSound") {
        return false;
    }
    BtnSound();
    return true;
}

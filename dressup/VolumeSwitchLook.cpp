/*
 * Polls the source's volume in LateUpdate and switches the mark only when its active state
 * differs, which spares a SetActive call each frame.
 */
#include "dressup/VolumeSwitchLook.h"

void VolumeSwitchLook::Reflect(FieldVisitor& fields) {
    fields.Field("source", source);
    fields.Field("offMark", offMark);
}

void VolumeSwitchLook::LateUpdate() {
    const AudioSource* audio = source.Get();
    SceneObject* mark = offMark.Get();
    if (audio == nullptr || mark == nullptr) {
        return;
    }
    bool silent = audio->Volume() <= 0.0f;
    if (mark->ActiveSelf() != silent) {
        mark->SetActive(silent);
    }
}

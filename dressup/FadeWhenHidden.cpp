#include "dressup/FadeWhenHidden.h"

#include "platform/engine/core/SceneObject.h"

void FadeWhenHidden::Reflect(FieldVisitor& fields) {
    fields.Field("fade", fade);
    fields.Field("color", color);
}

void FadeWhenHidden::OnDisable() {
    // Also called while the scene is taken down; a destroyed veil reads empty then.
    ScreenFade* veil = fade.Get();
    if (veil != nullptr && !GetSceneObject().IsDestroyed()) {
        veil->FadeFrom(color);
    }
}

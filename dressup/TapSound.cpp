/*
 * Plays a clip when the button on the same object is clicked, for as long as the component is
 * enabled. OnEnable subscribes and keeps the id, and OnDisable gives it back. Play does nothing
 * without an audio system or a clip name.
 */
#include "dressup/TapSound.h"

#include "dressup/AudioUtils.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"

void TapSound::Reflect(FieldVisitor& fields) {
    fields.Field("clip", clip);
    fields.Field("source", source);
}

void TapSound::OnEnable() {
    auto* button = GetComponent<Button>();
    if (button == nullptr) {
        Log::Warning("TapSound on '" + GetSceneObject().Path() + "' has no Button beside it");
        return;
    }
    _subscription = button->OnClick().Subscribe([this]() { Play(); });
}

void TapSound::OnDisable() {
    if (_subscription < 0) {
        return;
    }
    if (auto* button = GetComponent<Button>(); button != nullptr) {
        button->OnClick().Unsubscribe(_subscription);
    }
    // Cleared even when the button is gone, so a stale id is not used later.
    _subscription = -1;
}

void TapSound::Play() {
    if (_audio != nullptr && !clip.empty()) {
        AudioUtils::PlaySound(source.Get(), _audio->LoadClip(clip));
    }
}

#pragma once
#include <string_view>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/services/PreferenceStore.h"

// The music button's own stored flag, kept under "muz" apart from the music switch. The flag
// starts and stops the music, and the button shows it (its off mark), from the first frame on.
class Music final : public Component {
    COMPONENT(Music, Component)

public:
    static constexpr const char* MUZ_KEY = "muz";

    void Construct(PreferenceStore& preferences) { _preferences = &preferences; }

    bool on = true;
    Ref<AudioSource> music;
    Ref<SceneObject> offMark;

    // Bound to the music button: flips the flag and stores it.
    void BtnSound();

protected:
    void Start() override;
    void Reflect(FieldVisitor& fields);

private:
    void Apply();

    PreferenceStore* _preferences = nullptr;  // owned by the app, which outlives every scene
};

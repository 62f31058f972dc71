#pragma once
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"

// Shows a mute button's state: its off mark is up while the source it silences is at volume 0.
class VolumeSwitchLook final : public Component {
    COMPONENT(VolumeSwitchLook, Component)

public:
    Ref<AudioSource> source;
    Ref<SceneObject> offMark;

protected:
    void LateUpdate() override;
    void Reflect(FieldVisitor& fields);
};

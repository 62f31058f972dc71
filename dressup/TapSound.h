#pragma once
#include <string>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

// Plays a clip when the Button beside it is clicked, through AudioUtils so the sound switch
// holds; every button of the screen answers a tap this way.
class TapSound final : public Component {
    COMPONENT(TapSound, Component)

public:
    void Construct(AudioSystem& audio) { _audio = &audio; }

    std::string clip;
    Ref<AudioSource> source;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& fields);

private:
    void Play();

    int _subscription = -1;
    AudioSystem* _audio = nullptr;  // owned by the container, which outlives every scene
};

#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/services/PreferenceStore.h"


// The music button's own stored flag, kept under "muz" apart from the music switch.
class Music final : public Component {
    COMPONENT(Music, Component)

public:
    static constexpr const char* MUZ_KEY = "muz";

    void Construct(PreferenceStore& preferences) { _preferences = &preferences; }

    bool on = true;

    // Bound to the music button: flips the flag and stores it.
    void BtnSound();

    bool InvokeOperation(std::string_view name, SceneObject* argument) override;

protected:
    void Start() override;
    void Reflect(FieldVisitor& fields);

private:
    PreferenceStore* _preferences = nullptr;  // owned by the app, which outlives every scene
};

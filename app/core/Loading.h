#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Image.h"

// The loading screen: fills its bar over five seconds of play time, then opens the dress-up scene.
class Loading final : public Component {
    COMPONENT(Loading, Component)

public:
    static constexpr float LOADING_SECONDS = 5.0f;
    static constexpr const char* NEXT_SCENE = "GameDressUp";

    Ref<Image> fill;

protected:
    // The next scene is read and built while this one shows (real-time runs), so the switch
    // itself only puts it in.
    void Start() override;
    void Update() override;
    void Reflect(FieldVisitor& fields) { fields.Field("fill", fill); }

private:
    float _progress = 0.0f;
    bool _reportedMissingFill = false;
};

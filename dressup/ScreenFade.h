#pragma once
#include "platform/engine/core/Color.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Image.h"

// A soft change of screen: a full-screen veil of one colour that thins out to nothing and then
// switches itself off, so it costs nothing once the new screen shows. It runs when its object
// becomes active (the veil's own colour: the scene before), and again on FadeFrom.
class ScreenFade final : public Component {
    COMPONENT(ScreenFade, Component)

public:
    Ref<Image> veil;
    float seconds = 0.4f;  // real time: a paused game still finishes its fade

    void FadeFrom(const Color& color);
    bool IsFading() const { return _fading; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Reflect(FieldVisitor& fields);

private:
    void Apply(float alpha);

    Color _color;
    float _startTime = 0.0f;
    bool _fading = false;
};

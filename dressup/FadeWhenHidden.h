#pragma once
#include "dressup/ScreenFade.h"
#include "platform/engine/core/Color.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

// When its screen (a panel) goes away, the veil takes its colour and thins out, so the screen
// below comes up softly instead of at once.
class FadeWhenHidden final : public Component {
    COMPONENT(FadeWhenHidden, Component)

public:
    Ref<ScreenFade> fade;
    Color color = Color::White();

protected:
    void OnDisable() override;
    void Reflect(FieldVisitor& fields);
};

#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Vector2.h"

// Keeps an interface element that hangs from the top edge inside the screen's safe area: it moves
// down by the height of the notch, from where the scene placed it.
class SafeAreaInset final : public Component {
    COMPONENT(SafeAreaInset, Component)

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Vector2 _placed;
    float _shownInset = 0.0f;
};

#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Vector2.h"

// A second placement of its interface element, for landscape windows (LandscapeLayout switches
// between the two). The placement the scene gives its RectTransform is the portrait one.
class LandscapeRect final : public Component {
    COMPONENT(LandscapeRect, Component)

public:
    struct Placement {
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 anchoredPosition;
        Vector2 sizeDelta;
    };

    void Apply(bool landscape);
    const Placement& Landscape() const { return _landscape; }

protected:
    void Awake() override;
    void Reflect(FieldVisitor& fields);

private:
    Placement _landscape{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f}};
    Placement _portrait{};
    bool _portraitKept = false;
};

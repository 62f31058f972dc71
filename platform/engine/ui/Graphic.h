#pragma once
#include <optional>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Rect.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/IColorTarget.h"

class RectTransform;

// Base of everything a canvas draws: its colour, a tint laid over it by buttons, and whether
// pointer rays stop at it. Animators fade it through its colour.
class Graphic : public Component, public IColorTarget {
    COMPONENT(Graphic, Component)

public:
    Color GetColor() const override { return _color; }
    void SetColor(const Color& color) override { _color = color; }
    // Multiplies the colour when drawn; buttons use it for their state colours.
    Color Tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }
    Color DrawColor() const;
    bool IsRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform* GetRectTransform() const;
    // Adds this graphic's triangles in screen pixels, clipped to `clip` when given.
    virtual void AppendDrawCommands(DrawList& list, const std::optional<Rect>& clip) = 0;
    // Whether a pointer at this screen point hits the graphic (its rectangle, by default).
    virtual bool IsHitAt(Vector2 screenPoint) const;

protected:
    void Reflect(FieldVisitor& fields);

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
};

/*
 * Supplies what drawn elements share: reflected colour and ray flag, the tinted draw colour and a
 * rectangle hit test.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/core/SceneObject.h"

#include "platform/engine/ui/RectTransform.h"

void Graphic::Reflect(FieldVisitor& fields) {
    fields.Field("color", _color);
    fields.Field("raycastTarget", _raycastTarget);
}

// Multiplied channel by channel: alpha 0.5 under a tint alpha of 0.5 draws at 0.25.
Color Graphic::DrawColor() const { return Color(_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a); }

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::IsHitAt(Vector2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr && rect->ScreenRect().Contains(screenPoint);
}

#pragma once
#include "platform/engine/physics2d/Collider2D.h"

// A rectangle of `size` centred on the offset; it turns and stretches with its object.
class BoxCollider2D final : public Collider2D {
    COMPONENT(BoxCollider2D, Collider2D)

public:
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    bool OverlapPoint(Vector2 worldPoint) const override;

protected:
    void Reflect(FieldVisitor& fields) { fields.Field("size", _size, FieldFlags::CanBeZero); }

private:
    Vector2 _size{1.0f, 1.0f};
};

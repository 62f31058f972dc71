#pragma once
#include "platform/engine/physics2d/Collider2D.h"

// A circle around the offset. It stays round under non-uniform scale: the radius grows with the
// larger of the object's two world scale factors.
class CircleCollider2D final : public Collider2D {
    COMPONENT(CircleCollider2D, Collider2D)

public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    bool OverlapPoint(Vector2 worldPoint) const override;

protected:
    void Reflect(FieldVisitor& fields) { fields.Field("radius", _radius, FieldFlags::CanBeZero); }

private:
    float _radius = 0.5f;
};

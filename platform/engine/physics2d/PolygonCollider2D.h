#pragma once
#include <vector>

#include "platform/engine/physics2d/Collider2D.h"

// An outline of local points, closed from the last back to the first; may be concave.
class PolygonCollider2D final : public Collider2D {
    COMPONENT(PolygonCollider2D, Collider2D)

public:
    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points) { _points = std::move(points); }
    bool OverlapPoint(Vector2 worldPoint) const override;

protected:
    void Reflect(FieldVisitor& fields) { fields.Field("points", _points, FieldFlags::CanBeEmpty); }

private:
    std::vector<Vector2> _points;
};

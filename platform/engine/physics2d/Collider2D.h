#pragma once
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Vector2.h"

// Base of the 2D shapes a point query can hit. Shapes are given in the object's local space and
// follow its Transform chain (position, rotation about z, scale).
class Collider2D : public Component {
    COMPONENT(Collider2D, Component)

public:
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }
    // Whether the world point lies inside the shape or on its edge.
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;

protected:
    void Reflect(FieldVisitor& fields) { fields.Field("offset", _offset, FieldFlags::CanBeZero | FieldFlags::CanBeNegative); }
    // The local outline carried into world space; corners stay in order, so the winding survives.
    std::vector<Vector2> ToWorld(const std::vector<Vector2>& localPoints) const;
    // Even-odd rule over the closed outline, so concave and self-crossing outlines answer sensibly.
    static bool PolygonContains(const std::vector<Vector2>& outline, Vector2 point);

private:
    Vector2 _offset;
};

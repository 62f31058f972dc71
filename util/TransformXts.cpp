/*
 * Each setter takes the current position, replaces the named coordinates and writes the whole
 * vector back in one call. The Local variants do this with the local position, the others with
 * Position. The Vector2 overloads forward to the ones taking two floats.
 */
#include "util/TransformXts.h"

// SetPosition takes all three coordinates, so the other two are read first: at (1, 2, 3), x = 5
// writes (5, 2, 3).
void TransformXts::SetX(Transform& transform, float x) {
    Vector3 position = transform.Position();
    transform.SetPosition({x, position.y, position.z});
}

void TransformXts::SetY(Transform& transform, float y) {
    Vector3 position = transform.Position();
    transform.SetPosition({position.x, y, position.z});
}

void TransformXts::SetZ(Transform& transform, float z) {
    Vector3 position = transform.Position();
    transform.SetPosition({position.x, position.y, z});
}

// Reads back z alone, since x and y are both replaced.
void TransformXts::SetXY(Transform& transform, float x, float y) { transform.SetPosition({x, y, transform.Position().z}); }

void TransformXts::SetXY(Transform& transform, Vector2 position) { SetXY(transform, position.x, position.y); }

void TransformXts::SetLocalX(Transform& transform, float x) {
    Vector3 position = transform.LocalPosition();
    transform.SetLocalPosition({x, position.y, position.z});
}

void TransformXts::SetLocalY(Transform& transform, float y) {
    Vector3 position = transform.LocalPosition();
    transform.SetLocalPosition({position.x, y, position.z});
}

void TransformXts::SetLocalZ(Transform& transform, float z) {
    Vector3 position = transform.LocalPosition();
    transform.SetLocalPosition({position.x, position.y, z});
}

void TransformXts::SetLocalXY(Transform& transform, float x, float y) {
    transform.SetLocalPosition({x, y, transform.LocalPosition().z});
}

void TransformXts::SetLocalXY(Transform& transform, Vector2 localPosition) {
    SetLocalXY(transform, localPosition.x, localPosition.y);
}

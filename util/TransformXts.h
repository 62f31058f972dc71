/*
 * Offers stateless coordinate setters that write to the transform at once, so consecutive calls
 * each build on the previous result.
 */
#pragma once
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/Vector2.h"

// Set one or two coordinates of a transform and keep the others.
class TransformXts final {
public:
    // The setters without Local in their name read and write Position.
    static void SetX(Transform& transform, float x);
    static void SetY(Transform& transform, float y);
    static void SetZ(Transform& transform, float z);
    static void SetXY(Transform& transform, float x, float y);
    static void SetXY(Transform& transform, Vector2 position);
    // From here on the local position is read and written instead.
    static void SetLocalX(Transform& transform, float x);
    static void SetLocalY(Transform& transform, float y);
    static void SetLocalZ(Transform& transform, float z);
    static void SetLocalXY(Transform& transform, float x, float y);
    static void SetLocalXY(Transform& transform, Vector2 localPosition);
};

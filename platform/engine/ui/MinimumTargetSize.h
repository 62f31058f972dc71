#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Vector2.h"

class RectTransform;

// Keeps a button's touch target at least `minPixels` across on screen, however small its canvas
// is scaled: the element grows around its pivot (transparent), while its art, in children of a
// fixed size, stays as drawn. Only axes of a fixed size grow; a stretched axis follows its parent.
// A target that would grow past its parent's edge (a close button in a corner) grows inward there:
// it moves in, and its children move back by as much.
// With `landscapeOnly`, it grows only in a window wider than tall: a canvas laid out for a phone
// shrinks every target together in a portrait window smaller than the phone's, and one grown
// target there would push the rest of the layout about.
class MinimumTargetSize final : public Component {
    COMPONENT(MinimumTargetSize, Component)

public:
    // The smallest size it keeps on screen now, in pixels (0 while it does not grow).
    float SmallestPixels() const { return Grows() ? _minPixels : 0.0f; }
    void SetMinPixels(float pixels) { _minPixels = pixels; }
    void SetLandscapeOnly(bool landscapeOnly) { _landscapeOnly = landscapeOnly; }
    // The length in units that shows at least `minPixels`, never less than the designed one.
    static float GrownLength(float designedUnits, float pixelsPerUnit, float minPixels);
    void Apply();

protected:
    void Awake() override;
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Reflect(FieldVisitor& fields);

private:
    bool Grows() const;
    void Write(RectTransform& rect, Vector2 size);
    void KeepInside(RectTransform& rect, const RectTransform& parent);
    static void MoveChildren(const RectTransform& rect, Vector2 by);

    float _minPixels = 64.0f;
    bool _landscapeOnly = false;
    Vector2 _designed;
    Vector2 _written;  // the size it gave the element last
    Vector2 _shift;    // how far it moved the element in from its parent's edges
    Vector2 _writtenPosition;
    bool _kept = false;
};

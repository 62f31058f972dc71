/*
 * Works out an element's rectangle from its parent's, and its place on screen by climbing parent
 * by parent to the canvas root. Sizes and anchor points are derived on demand rather than stored,
 * so a change in a parent shows at the next question. The anchored position is shared with the
 * Transform, and SyncWithTransformIn settles which of the two is newer before either is used.
 */
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"

namespace {
Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void RectTransform::Reflect(FieldVisitor& fields) {
    fields.Field("anchorMin", _anchorMin, FieldFlags::CanBeZero);
    fields.Field("anchorMax", _anchorMax, FieldFlags::CanBeZero);
    fields.Field("pivot", _pivot, FieldFlags::CanBeZero);
    fields.Field("anchoredPosition", _anchoredPosition, FieldFlags::CanBeZero | FieldFlags::CanBeNegative);
    fields.Field("sizeDelta", _sizeDelta, FieldFlags::CanBeZero | FieldFlags::CanBeNegative);
}

Vector2 RectTransform::AnchoredPosition() const {
    SyncWithTransform();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    SyncWithTransform();
    _anchoredPosition = value;
    // With the flag cleared, the sync cannot adopt the Transform's position, so it writes the new
    // value out.
    _synced = false;
    SyncWithTransform();
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Scale(_sizeDelta, _pivot); }

Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + Scale(_sizeDelta, Vector2(1.0f, 1.0f) - _pivot); }

// Moves the lower-left corner and leaves the upper-right where it is. With pivot 0.5, position 0
// and size delta 100, the offsets are -50 and 50; setting the minimum to -30 gives size delta 80
// and position 10, so the maximum is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - OffsetMin();
    _sizeDelta -= offset;
    SetAnchoredPosition(AnchoredPosition() + Scale(offset, Vector2(1.0f, 1.0f) - _pivot));
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - OffsetMax();
    _sizeDelta += offset;
    SetAnchoredPosition(AnchoredPosition() + Scale(offset, _pivot));
}

void RectTransform::SetSize(Vector2 size) {
    Rect parent = ParentLocalRect();
    // Inverse of Size(): in a parent 200 wide with anchors 0 and 1, a size of 150 needs a delta of
    // -50.
    _sizeDelta = size - Scale(parent.Size(), _anchorMax - _anchorMin);
}

const RectTransform* RectTransform::ParentRect() const {
    if (_isCanvasRoot) {
        return nullptr;
    }
    SceneObject* parent = GetSceneObject().Parent();
    // Looks at the direct parent only; an object without a RectTransform in between ends the
    // chain.
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentLocalRect() const {
    const RectTransform* parent = ParentRect();
    return parent != nullptr ? parent->LocalRect() : Rect();
}

Vector2 RectTransform::Size() const { return Scale(ParentLocalRect().Size(), _anchorMax - _anchorMin) + _sizeDelta; }

Rect RectTransform::LocalRect() const { return LocalRectIn(ParentLocalRect()); }

Rect RectTransform::LocalRectIn(const Rect& parent) const {
    Vector2 size = Scale(parent.Size(), _anchorMax - _anchorMin) + _sizeDelta;
    // The pivot is the origin: width 100 with pivot 0.25 spans -25 to 75.
    return Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& parent) const {
    // Stretched anchors are blended by the pivot: anchors 0.5 and 1 with pivot 0.5 give 0.75,
    // which in a parent spanning -100 to 100 lies at 50.
    Vector2 anchor = _anchorMin + Scale(_anchorMax - _anchorMin, _pivot);
    return Vector2(parent.x, parent.y) + Scale(parent.Size(), anchor);
}

void RectTransform::SyncWithTransformIn(const Rect& parent) const {
    if (_isCanvasRoot) {
        return;
    }
    Transform& transform = GetTransform();
    Vector3 local = transform.LocalPosition();
    Vector2 anchorReference = AnchorReferenceIn(parent);
    // A Transform that differs from what was last written here was moved by other code, so that
    // move wins: with the reference at 50 and 60 written, a Transform now at 75 makes the anchored
    // position 25. If only the anchors or parent changed, the anchored position stays and the
    // Transform is rewritten below. Before the first sync nothing is adopted.
    if (_synced && (local.x != _writtenLocal.x || local.y != _writtenLocal.y)) {
        _anchoredPosition = Vector2(local.x, local.y) - anchorReference;
    }
    Vector2 wanted = anchorReference + _anchoredPosition;
    if (!_synced || wanted.x != local.x || wanted.y != local.y) {
        transform.SetLocalPosition(Vector3(wanted.x, wanted.y, local.z));
    }
    _writtenLocal = wanted;
    _synced = true;
}

Vector2 RectTransform::LocalPivotPosition() const { return PivotIn(ParentLocalRect()); }

Vector2 RectTransform::PivotIn(const Rect& parent) const {
    SyncWithTransformIn(parent);
    return AnchorReferenceIn(parent) + _anchoredPosition;
}

RectTransform::Placement RectTransform::Place() const {
    if (_openScope == 0) {
        return WorkOutPlacement();
    }
    // Scope numbers start at 1 and are not reused, so an older placement is recognised as stale
    // without being cleared.
    if (_placedIn != _openScope) {
        _placed = WorkOutPlacement();
        _placedIn = _openScope;
    }
    return _placed;
}

RectTransform::Placement RectTransform::WorkOutPlacement() const {
    if (_isCanvasRoot) {
        return {_canvasMapping, LocalRectIn(Rect())};
    }
    Vector3 localScale = GetTransform().LocalScale();
    Vector2 scale(localScale.x, localScale.y);
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        Rect none;
        return {Mapping{PivotIn(none), scale}, LocalRectIn(none)};
    }
    Placement above = parent->Place();
    Vector2 pivot = PivotIn(above.localRect);
    // The pivot is in the parent's units, so the parent's scale alone applies to it: origin 400,
    // scale 2 and pivot 30 give 460. The element's own scale only affects what is measured from
    // its pivot.
    return {Mapping{above.mapping.origin + Scale(above.mapping.scale, pivot), Scale(above.mapping.scale, scale)},
            LocalRectIn(above.localRect)};
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    Mapping mapping = ToScreen();
    return mapping.origin + Scale(mapping.scale, local);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    Mapping mapping = ToScreen();
    Vector2 relative = screen - mapping.origin;
    // An axis scaled to zero has no inverse; it answers 0 instead of dividing.
    return {mapping.scale.x != 0.0f ? relative.x / mapping.scale.x : 0.0f,
            mapping.scale.y != 0.0f ? relative.y / mapping.scale.y : 0.0f};
}

Vector2 RectTransform::ScreenScale() const { return ToScreen().scale; }

Rect RectTransform::ScreenRect() const {
    Placement placement = Place();
    const Rect& local = placement.localRect;
    auto onScreen = [&placement](Vector2 point) { return placement.mapping.origin + Scale(placement.mapping.scale, point); };
    Vector2 a = onScreen({local.x, local.y});
    Vector2 b = onScreen({local.XMax(), local.YMax()});
    // A negative scale swaps the corners, so they are sorted to keep width and height from going
    // negative.
    Vector2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
    Vector2 high{std::max(a.x, b.x), std::max(a.y, b.y)};
    return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    Placement placement = Place();
    const Rect& local = placement.localRect;
    auto onScreen = [&placement](Vector2 point) { return placement.mapping.origin + Scale(placement.mapping.scale, point); };
    // Not sorted, unlike ScreenRect: the order follows the local rectangle, so a mirrored element
    // has its left corners on the right of the screen.
    return {onScreen({local.x, local.y}), onScreen({local.x, local.YMax()}), onScreen({local.XMax(), local.YMax()}),
            onScreen({local.XMax(), local.y})};
}

#pragma once
#include <array>
#include <cstdint>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Rect.h"
#include "platform/engine/core/Vector2.h"

// The rectangle of an interface element inside its parent's rectangle. Lives beside the object's
// Transform: the Transform's local x, y is kept equal to the pivot's position relative to the
// parent's pivot, so code that moves the Transform moves the element too. Units are canvas units;
// the canvas maps them to screen pixels by its scale factor.
class RectTransform final : public Component {
    COMPONENT(RectTransform, Component)

public:
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 value) { _anchorMin = value; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 value) { _anchorMax = value; }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 value) { _pivot = value; }
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 value) { _sizeDelta = value; }
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);
    // Sets the size by changing the size delta, whatever the anchors.
    void SetSize(Vector2 size);

    // Relative to the pivot, in this element's own units.
    Rect LocalRect() const;
    Vector2 Size() const;
    // The pivot's position relative to the parent's pivot, in the parent's units.
    Vector2 LocalPivotPosition() const;

    // Screen pixels, origin bottom-left.
    Vector2 LocalToScreen(Vector2 local) const;
    Vector2 ScreenToLocal(Vector2 screen) const;
    // Screen pixels per local unit on each axis.
    Vector2 ScreenScale() const;
    Rect ScreenRect() const;
    // Bottom-left, top-left, top-right, bottom-right, as engines order them.
    std::array<Vector2, 4> GetScreenCorners() const;
    std::array<Vector2, 4> GetWorldCorners() const { return GetScreenCorners(); }

    // The rectangle this one is laid out in; null at a canvas or without a parent rectangle.
    const RectTransform* ParentRect() const;

protected:
    // Puts the rectangle's place into the Transform as soon as the element exists, so code that
    // moves a fresh element (a clone, say) through its Transform before any layout is not undone.
    void Awake() override { SyncWithTransform(); }
    void Reflect(FieldVisitor& fields);

private:
    friend class Canvas;

    struct Mapping {
        Vector2 origin;
        Vector2 scale{1.0f, 1.0f};
    };

    // The screen mapping with this element's local rectangle: each level up to the canvas is
    // worked out once (asking every level for its parent's rectangle again made a deep element's
    // screen box cost the square of its depth).
    struct Placement {
        Mapping mapping;
        Rect localRect;
    };
    Placement Place() const;
    // While one is open, each element's placement is worked out once and kept: a walk of a canvas
    // asks every level above each graphic, and a hit test every level above each target, for
    // theirs. Nothing may move, resize or reparent an element while one is open. Main thread only.
    class PlacementScope {
    public:
        PlacementScope() : _outer(_openScope) { _openScope = ++_scopeCount; }
        ~PlacementScope() { _openScope = _outer; }
        PlacementScope(const PlacementScope&) = delete;
        PlacementScope& operator=(const PlacementScope&) = delete;

    private:
        std::uint64_t _outer;
    };
    Mapping ToScreen() const { return Place().mapping; }
    Rect ParentLocalRect() const;
    Rect LocalRectIn(const Rect& parent) const;
    Vector2 AnchorReferenceIn(const Rect& parent) const;
    // The pivot's position in the parent's units, after syncing with the Transform.
    Vector2 PivotIn(const Rect& parent) const;
    // Adopts a Transform position someone else wrote, or writes ours to the Transform.
    void SyncWithTransform() const { SyncWithTransformIn(ParentLocalRect()); }
    void SyncWithTransformIn(const Rect& parent) const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    mutable Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
    mutable Vector2 _writtenLocal;  // the Transform position this component wrote last
    mutable bool _synced = false;
    // Set by a canvas on its own rectangle: the screen mapping of its root.
    bool _isCanvasRoot = false;
    Mapping _canvasMapping;

    Placement WorkOutPlacement() const;

    static inline std::uint64_t _scopeCount = 0;
    static inline std::uint64_t _openScope = 0;  // 0: none open
    mutable std::uint64_t _placedIn = 0;         // the scope _placed was worked out in
    mutable Placement _placed;
};

/*
 * Lays a root rectangle over the screen and walks the objects below it, handing each enabled
 * graphic to a visitor together with the clip in force. Drawing and both kinds of visit end in
 * VisitObject, which goes depth first: an object's own graphics come before its children's, and
 * earlier siblings before later ones. Each visit refreshes the root first, since the screen size
 * or the scale may have changed. Construct has to run before OnEnable for the canvas to be
 * registered for drawing.
 */
#include "platform/engine/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/ScreenDrawables.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"

namespace {
// An absent clip means unbounded, so the first mask's rectangle is taken as it is. Rectangles that
// do not meet give a size of zero, never a negative one: spans 0 to 10 and 20 to 30 give x0 = 20
// and x1 = 10, and the width becomes 0 instead of -10.
std::optional<Rect> Intersect(const std::optional<Rect>& clip, const Rect& rect) {
    if (!clip) {
        return rect;
    }
    float x0 = std::max(clip->x, rect.x);
    float y0 = std::max(clip->y, rect.y);
    float x1 = std::min(clip->XMax(), rect.XMax());
    float y1 = std::min(clip->YMax(), rect.YMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}
}  // namespace

void Canvas::Construct(Screen& screen, ScreenDrawables& drawables) {
    _screen = &screen;
    _drawables = &drawables;
}

void Canvas::Reflect(FieldVisitor& fields) {
    fields.Field("sortingOrder", _sortingOrder, FieldFlags::CanBeZero | FieldFlags::CanBeNegative);
    fields.Field("scaleFactor", _scaleFactor);
}

// Laid out from the start: components that measure the tree before the first frame is drawn (a
// scroll view keeping its content in bounds) must not see an unscaled, unsized root.
void Canvas::Awake() { UpdateRootRect(); }

void Canvas::OnEnable() {
    if (_drawables != nullptr) {
        _drawables->Add(*this);
    }
}

void Canvas::OnDisable() {
    if (_drawables != nullptr) {
        _drawables->Remove(*this);
    }
}

float Canvas::ScaleFactor() const {
    const Screen& screen = GetScreen();
    // An enabled scaler overrides the canvas's own factor; a disabled one is ignored.
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->IsEnabled()) {
        return scaler->ScaleFactorFor(Vector2(static_cast<float>(screen.Width()), static_cast<float>(screen.Height())));
    }
    // UpdateRootRect divides by the scale, so an own value of zero or below counts as 1.
    return _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
}

RectTransform& Canvas::GetRectTransform() {
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = &GetSceneObject().AddComponent<RectTransform>();
    }
    return *rect;
}

void Canvas::UpdateRootRect() {
    RectTransform& rect = GetRectTransform();
    const Screen& screen = GetScreen();
    float scale = ScaleFactor();
    Vector2 screenSize(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    rect._isCanvasRoot = true;
    rect._anchorMin = Vector2();
    rect._anchorMax = Vector2();
    rect._pivot = Vector2(0.5f, 0.5f);
    // The size is in canvas units and the mapping in pixels: a 1920 by 1080 screen at scale 2
    // gives a root of 960 by 540 units, with its origin at pixel (960, 540), the middle of the
    // screen, to match the centred pivot.
    rect._sizeDelta = screenSize / scale;
    rect._canvasMapping.origin = screenSize * 0.5f;
    rect._canvasMapping.scale = Vector2(scale, scale);
}

void Canvas::VisitGraphics(const GraphicVisitor& visitor) {
    UpdateRootRect();
    RectTransform::PlacementScope placements;
    VisitObject(GetSceneObject(), std::nullopt, visitor, true, nullptr);
}

void Canvas::VisitGraphicsAt(Vector2 screenPoint, const GraphicVisitor& visitor) {
    UpdateRootRect();
    RectTransform::PlacementScope placements;
    VisitObject(GetSceneObject(), std::nullopt, visitor, true, &screenPoint);
}

void Canvas::VisitObject(SceneObject& object, std::optional<Rect> clip, const GraphicVisitor& visitor, bool isRoot,
                         const Vector2* onlyAt) {
    // The walk only goes down through active objects, so below the root being active itself is enough.
    if (!(isRoot ? object.IsActiveInHierarchy() : object.ActiveSelf()) || object.IsDestroyed()) {
        return;
    }
    if (!isRoot && object.GetComponent<Canvas>() != nullptr) {
        return;  // a nested canvas draws itself
    }
    if (auto* mask = object.GetComponent<RectMask2D>(); mask != nullptr && mask->IsEnabled()) {
        if (auto* rect = object.GetComponent<RectTransform>()) {
            // `clip` is this call's own copy, so the narrowing reaches this object's graphics and
            // descendants but not its siblings.
            clip = Intersect(clip, rect->ScreenRect());
        }
    }
    // With no mask so far there is no clip and nothing is left out. A graphic's own rectangle is
    // not tested here, so the visitor may still get graphics that do not hold the point.
    if (onlyAt != nullptr && clip && !clip->Contains(*onlyAt)) {
        return;  // clips only shrink on the way down
    }
    object.ForEachComponent<Graphic>([&visitor, &clip](Graphic& graphic) {
        if (graphic.IsEnabled()) {
            visitor(graphic, clip);
        }
    });
    const auto& children = object.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        VisitObject(*children[i], clip, visitor, false, onlyAt);
    }
}

void Canvas::AppendDrawCommands(DrawList& list) {
    VisitGraphics([&list](Graphic& graphic, const std::optional<Rect>& clip) { graphic.AppendDrawCommands(list, clip); });
}

#include "platform/engine/ui/MinimumTargetSize.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LandscapeLayout.h"
#include "platform/engine/ui/RectTransform.h"

void MinimumTargetSize::Reflect(FieldVisitor& fields) {
    fields.Field("minPixels", _minPixels);
    fields.Field("landscapeOnly", _landscapeOnly);
}

float MinimumTargetSize::GrownLength(float designedUnits, float pixelsPerUnit, float minPixels) {
    if (pixelsPerUnit <= 0.0f) {
        return designedUnits;
    }
    return std::max(designedUnits, minPixels / pixelsPerUnit);
}

void MinimumTargetSize::Awake() {
    if (const auto* rect = GetComponent<RectTransform>(); rect != nullptr && !_kept) {
        _designed = rect->SizeDelta();
        _written = _designed;
        _kept = true;
    }
}

void MinimumTargetSize::Apply() {
    Awake();
    auto* rect = GetComponent<RectTransform>();
    const RectTransform* parent = rect != nullptr ? rect->ParentRect() : nullptr;
    if (parent == nullptr) {
        return;
    }
    if (rect->SizeDelta() != _written) {
        _designed = rect->SizeDelta();  // resized anew (another layout): that is the size to grow from
    }
    Vector2 size = _designed;
    if (!Grows()) {
        Write(*rect, size);
        KeepInside(*rect, *parent);
        return;
    }
    // The parent's scale, not the element's own: a button that grows in by its scale keeps its target.
    Vector2 pixelsPerUnit = parent->ScreenScale();
    if (rect->AnchorMin().x == rect->AnchorMax().x) {
        size.x = GrownLength(_designed.x, std::fabs(pixelsPerUnit.x), _minPixels);
    }
    if (rect->AnchorMin().y == rect->AnchorMax().y) {
        size.y = GrownLength(_designed.y, std::fabs(pixelsPerUnit.y), _minPixels);
    }
    Write(*rect, size);
    KeepInside(*rect, *parent);
}

namespace {

// How far the span [low, high] must move to lie inside [min, max]; nothing when it is wider.
float Inward(float low, float high, float min, float max) {
    if (high - low > max - min) {
        return 0.0f;
    }
    if (low < min) {
        return min - low;
    }
    return high > max ? max - high : 0.0f;
}

}  // namespace

void MinimumTargetSize::KeepInside(RectTransform& rect, const RectTransform& parent) {
    if (rect.AnchoredPosition() != _writtenPosition && _shift != Vector2()) {
        MoveChildren(rect, _shift);  // placed anew: its art goes back to where it belongs in it
        _shift = Vector2();
    }
    // Worked out at the element's own scale 1, as it rests: a button growing in keeps its place.
    Rect bounds = parent.LocalRect();
    Rect local = rect.LocalRect();
    Vector2 pivot = rect.LocalPivotPosition() - _shift;
    Vector2 shift(Inward(pivot.x + local.x, pivot.x + local.XMax(), bounds.x, bounds.XMax()),
                  Inward(pivot.y + local.y, pivot.y + local.YMax(), bounds.y, bounds.YMax()));
    if (shift != _shift) {
        rect.SetAnchoredPosition(rect.AnchoredPosition() + (shift - _shift));
        MoveChildren(rect, _shift - shift);
        _shift = shift;
    }
    _writtenPosition = rect.AnchoredPosition();
}

void MinimumTargetSize::MoveChildren(const RectTransform& rect, Vector2 by) {
    for (const auto& child : rect.GetSceneObject().Children()) {
        if (auto* childRect = child->GetComponent<RectTransform>()) {
            childRect->SetAnchoredPosition(childRect->AnchoredPosition() + by);
        }
    }
}

bool MinimumTargetSize::Grows() const {
    if (!_landscapeOnly) {
        return true;
    }
    const Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
    return canvas != nullptr && LandscapeLayout::IsLandscape(canvas->GetScreen());
}

void MinimumTargetSize::Write(RectTransform& rect, Vector2 size) {
    _written = size;
    if (size != rect.SizeDelta()) {
        rect.SetSizeDelta(size);
    }
}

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

/*
 * Holds two placements of one element and writes the wanted one into its RectTransform. The
 * portrait placement is captured once, by whichever of Awake and Apply runs first.
 */
#include "platform/engine/ui/LandscapeRect.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"

void LandscapeRect::Reflect(FieldVisitor& fields) {
    fields.Field("anchorMin", _landscape.anchorMin, FieldFlags::CanBeZero);
    fields.Field("anchorMax", _landscape.anchorMax, FieldFlags::CanBeZero);
    fields.Field("pivot", _landscape.pivot, FieldFlags::CanBeZero);
    fields.Field("anchoredPosition", _landscape.anchoredPosition, FieldFlags::CanBeZero);
    fields.Field("sizeDelta", _landscape.sizeDelta, FieldFlags::CanBeZero);
}

void LandscapeRect::Awake() {
    // Kept before anything moves the element, so switching back restores the scene's placement.
    if (const auto* rect = GetComponent<RectTransform>(); rect != nullptr && !_portraitKept) {
        _portrait = {rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(), rect->AnchoredPosition(), rect->SizeDelta()};
        _portraitKept = true;
    }
}

void LandscapeRect::Apply(bool landscape) {
    // Apply can be called before this element's own Awake; capturing here keeps the landscape
    // values from being saved as portrait.
    Awake();
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Placement& placement = landscape ? _landscape : _portrait;
    rect->SetAnchorMin(placement.anchorMin);
    rect->SetAnchorMax(placement.anchorMax);
    rect->SetPivot(placement.pivot);
    rect->SetSizeDelta(placement.sizeDelta);
    // Goes last because it is the setter that writes the Transform, using the anchors and pivot
    // stored just above.
    rect->SetAnchoredPosition(placement.anchoredPosition);
}

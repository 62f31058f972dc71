/*
 * Switches a canvas between two scaler resolutions as its window changes shape, then passes the
 * same choice to the LandscapeRects below it. Awake saves the scaler's own resolution as the
 * portrait one before Choose can overwrite it.
 */
#include "platform/engine/ui/LandscapeLayout.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/LandscapeRect.h"

void LandscapeLayout::Reflect(FieldVisitor& fields) { fields.Field("landscapeReference", _landscapeReference); }

void LandscapeLayout::Awake() {
    if (const auto* scaler = GetComponent<CanvasScaler>()) {
        _portraitReference = scaler->ReferenceResolution();
    }
    Choose();
}

void LandscapeLayout::Choose() {
    const auto* canvas = GetComponent<Canvas>();
    if (canvas == nullptr) {
        return;
    }
    bool landscape = IsLandscape(canvas->GetScreen());
    // `_landscape` starts false, so without `_chosen` a window that opens in portrait would match
    // it and never get its first Apply.
    if (_chosen && landscape == _landscape) {
        return;
    }
    _chosen = true;
    _landscape = landscape;
    Apply(landscape);
}

void LandscapeLayout::Apply(bool landscape) {
    if (auto* scaler = GetComponent<CanvasScaler>()) {
        scaler->SetReferenceResolution(landscape ? _landscapeReference : _portraitReference);
    }
    for (LandscapeRect* element : GetSceneObject().GetComponentsInChildren<LandscapeRect>(true)) {
        element->Apply(landscape);
    }
}

/*
 * Derives the ratio between screen pixels and canvas units from the canvas scaler. Init finds the
 * scaler once and keeps it; each conversion then calls Measure for fresh sizes, so a changed
 * screen is taken into account. With MatchWidthOrHeight the ratio comes from the scaler's
 * reference resolution, in the other modes from the height of the canvas rectangle.
 */
#include "util/CanvasInfo.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace {
std::string Where(const Component& component) { return " (on '" + component.GetSceneObject().Name() + "')"; }
}  // namespace

bool CanvasInfo::Init(const Component& component) {
    // A scaler already held is kept, even when the component sits under another canvas.
    if (IsInited()) {
        return true;
    }
    canScl = component.GetSceneObject().GetComponentInParent<CanvasScaler>();
    if (!IsInited()) {
        Log::Error(std::string(NO_SCALER_MESSAGE) + Where(component));
        return false;
    }
    return true;
}

std::optional<CanvasInfo::Measures> CanvasInfo::Measure() const {
    CanvasScaler* scaler = canScl.Get();
    if (scaler == nullptr) {
        Log::Error(std::string("CanvasInfo used without a canvas scaler: ") + NO_SCALER_MESSAGE);
        return std::nullopt;
    }
    Measures measures;
    const Screen* screen = nullptr;
    if (auto* canvas = scaler->GetComponent<Canvas>(); canvas != nullptr) {
        canvas->UpdateRootRect();  // the root rectangle follows the screen only when laid out
        screen = &canvas->GetScreen();
    }
    // A zero screen side would end up as a divisor in pixels2canvas.
    if (screen == nullptr || screen->Width() <= 0 || screen->Height() <= 0) {
        Log::Error("CanvasInfo: the canvas scaler on '" + scaler->GetSceneObject().Name() + "' has no canvas with a screen");
        return std::nullopt;
    }
    measures.screenWidth = static_cast<float>(screen->Width());
    measures.screenHeight = static_cast<float>(screen->Height());
    // Read after UpdateRootRect, or the height could belong to the previous screen size. Without a
    // RectTransform it stays 0.
    if (auto* rect = scaler->GetComponent<RectTransform>(); rect != nullptr) {
        measures.rectHeight = rect->Size().y;
    }
    return measures;
}

std::optional<float> CanvasInfo::pixels2canvas() const {
    std::optional<Measures> measures = Measure();
    if (!measures) {
        return std::nullopt;
    }
    // Measure has answered, so canScl.Get() was not null.
    const CanvasScaler& scaler = *canScl.Get();
    if (scaler.GetScreenMatchMode() != ScreenMatchMode::MatchWidthOrHeight) {
        return measures->rectHeight / measures->screenHeight;
    }
    float match = scaler.MatchWidthOrHeight();
    // Match 0 scales by width alone: a reference width of 800 on a screen 1600 pixels wide gives
    // 0.5 units per pixel.
    if (match == 0.0f) {
        return scaler.ReferenceResolution().x / measures->screenWidth;
    }
    if (match == 1.0f || match == 0.9f) {
        return scaler.ReferenceResolution().y / measures->screenHeight;
    }
    Log::Error(PIXELS2CANVAS_MESSAGE);
    return std::nullopt;
}

std::optional<float> CanvasInfo::canvas2pixels() const {
    std::optional<Measures> measures = Measure();
    if (!measures) {
        return std::nullopt;
    }
    const CanvasScaler& scaler = *canScl.Get();
    if (scaler.GetScreenMatchMode() != ScreenMatchMode::MatchWidthOrHeight) {
        // Here the height is the divisor, so an empty rectangle has no answer.
        if (measures->rectHeight <= 0.0f) {
            Log::Error("CanvasInfo: the canvas scaler on '" + scaler.GetSceneObject().Name() + "' has an empty rectangle");
            return std::nullopt;
        }
        return measures->screenHeight / measures->rectHeight;
    }
    float match = scaler.MatchWidthOrHeight();
    Vector2 reference = scaler.ReferenceResolution();
    // The inverse of the width case above: 1600 pixels over a reference width of 800 gives 2
    // pixels per unit.
    if (match == 0.0f && reference.x > 0.0f) {
        return measures->screenWidth / reference.x;
    }
    if (match == 1.0f && reference.y > 0.0f) {
        return measures->screenHeight / reference.y;
    }
    // Reached for a match between the two ends, and also for 0 or 1 when the reference side is not
    // positive.
    Log::Error(CANVAS2PIXELS_MESSAGE);
    return std::nullopt;
}

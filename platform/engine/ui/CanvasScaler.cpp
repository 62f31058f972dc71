/*
 * Turns a screen size into the number of pixels per canvas unit, either as a fixed factor or from
 * the ratios of the screen to a reference resolution.
 */
#include "platform/engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

void CanvasScaler::Reflect(FieldVisitor& fields) {
    fields.Field("uiScaleMode", _uiScaleMode, FieldFlags::CanBeZero);
    fields.Field("screenMatchMode", _screenMatchMode, FieldFlags::CanBeZero);
    fields.Field("referenceResolution", _referenceResolution);
    fields.Field("matchWidthOrHeight", _matchWidthOrHeight, FieldFlags::CanBeZero);
    fields.Field("scaleFactor", _scaleFactor);
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (_uiScaleMode == ScaleMode::ConstantPixelSize) {
        return _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
    }
    // A zero size would divide by zero below or hand log2 a zero ratio, so unusable sizes give a
    // scale of 1.
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || _referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    float widthRatio = screenSize.x / _referenceResolution.x;
    float heightRatio = screenSize.y / _referenceResolution.y;
    switch (_screenMatchMode) {
        // A 1600x600 screen against 800x600 has ratios 2 and 1: Expand gives 1, so the whole
        // reference area fits, and Shrink gives 2.
        case ScreenMatchMode::Expand: return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink: return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending in log space keeps a half match fair: twice as wide and half as tall gives 1.
    float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    float logWidth = std::log2(widthRatio);
    float logHeight = std::log2(heightRatio);
    // Ratios 4 and 1 at match 0.5 have logs 2 and 0, so the result is 2, not the plain average
    // 2.5.
    return std::pow(2.0f, logWidth + (logHeight - logWidth) * match);
}

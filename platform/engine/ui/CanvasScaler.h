#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/EnumTraits.h"
#include "platform/engine/core/Vector2.h"

enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

template <>
struct EnumTraits<ScaleMode> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}};
};
template <>
struct EnumTraits<ScreenMatchMode> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}};
};

// Chooses its canvas's scale factor from the screen size, so a layout made for one resolution
// fits every screen.
class CanvasScaler final : public Component {
    COMPONENT(CanvasScaler, Component)

public:
    ScaleMode UiScaleMode() const { return _uiScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { _uiScaleMode = mode; }
    ScreenMatchMode GetScreenMatchMode() const { return _screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { _screenMatchMode = mode; }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    // 0 matches the width, 1 the height; values between blend them on a log scale.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
    float ConstantScaleFactor() const { return _scaleFactor; }
    void SetConstantScaleFactor(float factor) { _scaleFactor = factor; }

    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFactorFor(Vector2 screenSize) const;

protected:
    void Reflect(FieldVisitor& fields);

private:
    ScaleMode _uiScaleMode = ScaleMode::ConstantPixelSize;
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 _referenceResolution{800.0f, 600.0f};
    float _matchWidthOrHeight = 0.0f;
    float _scaleFactor = 1.0f;
};

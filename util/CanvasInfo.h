#pragma once
#include <optional>

#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/CanvasScaler.h"

class Component;

// Converts lengths between screen pixels and the units of a canvas, by its scaler's rule.
// A missing scaler or a match value the formulas do not cover is logged and answers nothing.
class CanvasInfo final {
public:
    static constexpr const char* NO_SCALER_MESSAGE = "You must have CanvasScaler in up of hierarchy!";
    static constexpr const char* PIXELS2CANVAS_MESSAGE = "Code an improved formule for CanvasInfo.pixels2canvas.";
    static constexpr const char* CANVAS2PIXELS_MESSAGE = "Code an improved formule for CanvasInfo.canvas2pixels.";

    Ref<CanvasScaler> canScl;

    // Finds the scaler on `component`'s object or its ancestors, inactive ones included, unless
    // one is already known. Returns whether a scaler is known afterwards.
    bool Init(const Component& component);
    bool IsInited() const { return !canScl.IsEmpty(); }
    // Canvas units per screen pixel.
    std::optional<float> pixels2canvas() const;
    // Screen pixels per canvas unit.
    std::optional<float> canvas2pixels() const;

private:
    struct Measures {
        float screenWidth = 0.0f;
        float screenHeight = 0.0f;
        float rectHeight = 0.0f;
    };
    std::optional<Measures> Measure() const;
};

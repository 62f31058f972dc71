/*
 * Turns the unscaled length of each frame into a whole frame rate, shows it on the label and then
 * lays the label out again. The layout is redone every frame, so it follows changes of screen
 * width or canvas scale. Without a label only the number is kept; without a screen the text is set
 * but not sized.
 */
#include "debug/SimpleFpsMeter.h"

#include <limits>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

void SimpleFpsMeter::Reflect(FieldVisitor& fields) { fields.Field("_label", _label, FieldFlags::Private); }

int SimpleFpsMeter::FpsOf(double frameSeconds, int previous) {
    // Written as a negated comparison so that NaN is caught along with zero and negative lengths.
    if (!(frameSeconds > 0.0)) {
        return previous;
    }
    double fps = 1.0 / frameSeconds;
    // Converting a double beyond int's range is undefined, hence the cap. The fraction is dropped:
    // 0.016 s gives 62.5, shown as 62.
    return fps >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : static_cast<int>(fps);
}

void SimpleFpsMeter::Update() {
    _fps = FpsOf(GetWorld().GetTime().UnscaledDeltaTime(), _fps);
    Text* label = _label.Get();
    if (label == nullptr) {
        return;
    }
    label->SetText(std::to_string(_fps));
    label->SetAlignment(TextAnchor::MiddleLeft);
    if (_screen == nullptr) {
        return;
    }
    // A square of an eighth of the screen's width in its top-left corner, in screen pixels
    // whatever the canvas's scale.
    float scale = 1.0f;
    for (SceneObject* node = &GetSceneObject(); node != nullptr; node = node->Parent()) {
        if (auto* canvas = node->GetComponent<Canvas>()) {
            scale = canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
            break;
        }
    }
    // Dividing by the canvas scale cancels it out: a width of 1080 at scale 2 gives 135 / 2 = 67.5
    // units.
    float side = static_cast<float>(_screen->Width() / 8) / scale;
    if (auto* box = GetSceneObject().GetComponent<RectTransform>()) {
        box->SetAnchorMin(Vector2{0.0f, 1.0f});
        box->SetAnchorMax(Vector2{0.0f, 1.0f});
        box->SetPivot(Vector2{0.0f, 1.0f});
        box->SetAnchoredPosition(Vector2{0.0f, 0.0f});
        box->SetSizeDelta(Vector2{side, side});
    }
    label->SetFontSize(std::max(1, static_cast<int>(static_cast<float>(_screen->Width() / 18) / scale)));
}

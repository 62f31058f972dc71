/*
 * Runs a timed fade of one image's alpha. OnEnable stamps the start and shows the full colour,
 * Update lowers the alpha until the time is up and then deactivates the object, and FadeFrom
 * restarts the sequence in another colour.
 */
#include "dressup/ScreenFade.h"

#include <algorithm>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Time.h"

void ScreenFade::Reflect(FieldVisitor& fields) {
    fields.Field("veil", veil);
    fields.Field("seconds", seconds, FieldFlags::CanBeZero);
}

void ScreenFade::Awake() {
    if (Image* image = veil.Get()) {
        _color = image->GetColor();
    }
}

void ScreenFade::OnEnable() {
    _startTime = GetTime().RealtimeSinceStartup();
    _fading = true;
    Apply(1.0f);
}

void ScreenFade::FadeFrom(const Color& color) {
    _color = color;
    if (Image* image = veil.Get()) {
        image->SetColor(color);  // a first activation reads its colour from the veil
    }
    if (GetSceneObject().ActiveSelf()) {
        OnEnable();  // already up: start over in the new colour
    } else {
        GetSceneObject().SetActive(true);
    }
}

void ScreenFade::Apply(float alpha) {
    if (Image* image = veil.Get()) {
        Color color = _color;
        // Scales the colour's own alpha, so a veil made at 0.8 stands at 0.4 when alpha is 0.5.
        color.a = _color.a * alpha;
        image->SetColor(color);
    }
}

void ScreenFade::Update() {
    if (!_fading) {
        return;
    }
    // Zero or negative seconds end the fade at the first update, without a division by zero.
    float t = seconds > 0.0f ? (GetTime().RealtimeSinceStartup() - _startTime) / seconds : 1.0f;
    if (t >= 1.0f) {
        _fading = false;
        GetSceneObject().SetActive(false);
        return;
    }
    // With seconds at 0.4, 0.2 seconds in gives t = 0.5, left = 0.5 and an alpha of 0.25.
    float left = 1.0f - std::clamp(t, 0.0f, 1.0f);
    Apply(left * left);  // quick at first, gentle at the end
}

/*
 * Advances a phase each frame and turns its sine into a weight that blends the object's local
 * scale between two values.
 */
#include "dressup/PulseBySin.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "util/tween/Easing.h"

void PulseBySin::Reflect(FieldVisitor& fields) {
    fields.Field("start", start, FieldFlags::CanBeZero | FieldFlags::CanBeNegative);
    fields.Field("target", target, FieldFlags::CanBeZero | FieldFlags::CanBeNegative);
    fields.Field("time", time, FieldFlags::CanBeZero | FieldFlags::CanBeNegative);
    fields.Field("useUnscaledTime", useUnscaledTime);
    fields.Field("a", a, FieldFlags::CanBeZero | FieldFlags::Hidden);
}

void PulseBySin::Update() {
    float delta = useUnscaledTime ? GetTime().UnscaledDeltaTime() : GetTime().DeltaTime();
    // At 0.5 cycles per second a frame of 0.1 s adds 0.05 of a turn, about 0.314 radians. Wrapping
    // keeps the phase small, so float precision does not fade over a long run.
    a = std::fmod(a + delta * time * Easing::TWO_PI, Easing::TWO_PI);
    if (a < 0.0f) {
        a += Easing::TWO_PI;  // a negative frequency runs the wave backwards, still in range
    }
    // Phase 0 gives a weight of 0.5, halfway between the scales; a quarter turn reaches `target`
    // and three quarters reach `start`.
    float w = std::clamp((std::sin(a) + 1.0f) / 2.0f, 0.0f, 1.0f);
    GetTransform().SetLocalScale(start + (target - start) * w);
}

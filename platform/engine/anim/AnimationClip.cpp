/*
 * Evaluates keyframe curves and maps elapsed time into a clip. Sample finds the keys around a
 * time, shapes the progress between them by the earlier key's interpolation and blends all four
 * channels.
 */
#include "platform/engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Maps progress from 0 to 1 to a blend weight: 0.25 gives 0.0625 for EaseIn, 0.4375 for EaseOut
// and about 0.156 for EaseInOut. Step stays at 0, holding the earlier key until the next one's
// time.
float Shape(KeyInterpolation interpolation, float t) {
    switch (interpolation) {
        case KeyInterpolation::Linear: return t;
        case KeyInterpolation::EaseIn: return t * t;
        case KeyInterpolation::EaseOut: return t * (2.0f - t);
        case KeyInterpolation::EaseInOut: return t * t * (3.0f - 2.0f * t);
        case KeyInterpolation::Step: return 0.0f;
    }
    return t;
}

}  // namespace

int AnimationCurve::ChannelCount(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale: return 3;
        case AnimatedProperty::Color: return 4;
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Alpha: return 1;
    }
    return 1;
}

std::array<float, 4> AnimationCurve::Sample(float time) const {
    if (keys.empty()) {
        return {};
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Keys must be in ascending time order. The returns above leave a time strictly between the
    // first and last key, so next is neither begin nor end and next - 1 is valid.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float value, const AnimationKey& key) { return value < key.time; });
    const AnimationKey& to = *next;
    const AnimationKey& from = *(next - 1);
    float span = to.time - from.time;
    float t = span > 0.0f ? Shape(from.interpolation, (time - from.time) / span) : 1.0f;
    std::array<float, 4> result{};
    for (std::size_t i = 0; i < result.size(); ++i) {
        result[i] = from.value[i] + (to.value[i] - from.value[i]) * t;
    }
    return result;
}

float AnimationClip::LocalTime(float elapsed) const {
    if (duration <= 0.0f) {
        return 0.0f;
    }
    if (!loop) {
        return std::min(elapsed, duration);
    }
    // With a duration of 2, an elapsed 5 gives 1 and an exact 4 wraps to 0; negative time counts
    // as 0.
    return std::fmod(std::max(elapsed, 0.0f), duration);
}

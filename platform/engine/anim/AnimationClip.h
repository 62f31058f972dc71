#pragma once
#include <array>
#include <string>
#include <vector>

// How a segment moves from its key to the next one.
enum class KeyInterpolation { Linear, EaseIn, EaseOut, EaseInOut, Step };

enum class AnimatedProperty { Position, Scale, Rotation, Color, Alpha };

struct AnimationKey {
    float time = 0.0f;
    std::array<float, 4> value{};  // as many channels as the property has
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};

// One property of the object or of a child found by its slash path ("" is the object itself).
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // sorted by time, at least one

    static int ChannelCount(AnimatedProperty property);
    // Before the first key holds the first value, after the last the last.
    std::array<float, 4> Sample(float time) const;
};

// A small declarative animation: curves over a duration, played once (then held) or looped.
struct AnimationClip {
    std::string name;
    float duration = 0.0f;
    bool loop = false;
    std::vector<AnimationCurve> curves;

    // The clip-local time for `elapsed` seconds since it began.
    float LocalTime(float elapsed) const;
    bool IsFinished(float elapsed) const { return !loop && elapsed >= duration; }
};

#pragma once
#include <array>
#include <cstddef>
#include <span>

#include "platform/engine/core/Rect.h"

// The parts of a frame that changed, as a few rectangles (screen pixels, origin bottom-left).
// Changes far apart stay apart, so two small animations at opposite corners redraw two small
// boxes, not the screen between them. Overlapping boxes are merged; past MAX_RECTS the two whose
// union wastes least are merged. Never allocates.
class DamageRegion {
public:
    static constexpr std::size_t MAX_RECTS = 8;

    DamageRegion() = default;
    explicit DamageRegion(const Rect& rect) { Add(rect); }

    // Ignores rectangles that cover nothing.
    void Add(const Rect& rect);
    void Add(const DamageRegion& other);
    void Clear() { _count = 0; }

    bool IsEmpty() const { return _count == 0; }
    std::span<const Rect> Rects() const { return {_rects.data(), _count}; }
    // The one box around every rectangle (an empty rectangle for none).
    Rect Bounds() const;
    float Area() const;

    static Rect Union(const Rect& a, const Rect& b);
    static bool Overlap(const Rect& a, const Rect& b);

private:
    void MergeOverlapping(std::size_t index);
    void MergeCheapestPair();
    void RemoveAt(std::size_t index);

    std::array<Rect, MAX_RECTS + 1> _rects{};  // one spare while a new one is placed
    std::size_t _count = 0;
};

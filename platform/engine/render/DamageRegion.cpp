/*
 * Keeps a small set of rectangles that cover everything added. Add merges a new rectangle with
 * those it touches, and when there are still too many, joins the pair that wastes the least area.
 * After each Add the rectangles are apart from one another and number at most MAX_RECTS, at the
 * price of covering some area nobody added.
 */
#include "platform/engine/render/DamageRegion.h"

#include <algorithm>
#include <limits>

Rect DamageRegion::Union(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.XMax(), b.XMax()), y1 = std::max(a.YMax(), b.YMax());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Touching counts: boxes are redrawn with a pixel's border, so neighbours would overlap anyway.
bool DamageRegion::Overlap(const Rect& a, const Rect& b) {
    return a.x <= b.XMax() && b.x <= a.XMax() && a.y <= b.YMax() && b.y <= a.YMax();
}

void DamageRegion::Add(const Rect& rect) {
    // Written as a negation so that NaN sizes are dropped along with empty ones.
    if (!(rect.width > 0.0f && rect.height > 0.0f)) {
        return;
    }
    // The count may pass MAX_RECTS by one until the merges below, so the array needs that extra
    // slot.
    _rects[_count++] = rect;
    MergeOverlapping(_count - 1);
    if (_count > MAX_RECTS) {
        MergeCheapestPair();
    }
}

void DamageRegion::Add(const DamageRegion& other) {
    for (const Rect& rect : other.Rects()) {
        Add(rect);
    }
}

// The rectangle at `index` swallows every one it overlaps, and again while it grows.
void DamageRegion::MergeOverlapping(std::size_t index) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < _count; ++i) {
            if (i != index && Overlap(_rects[i], _rects[index])) {
                _rects[index] = Union(_rects[index], _rects[i]);
                RemoveAt(i);
                // Removing an earlier entry moves the growing rectangle down one place.
                if (i < index) {
                    --index;
                }
                merged = true;
                // Starts over, as the grown rectangle may now touch ones already passed.
                break;
            }
        }
    }
}

void DamageRegion::MergeCheapestPair() {
    std::size_t bestA = 0, bestB = 1;
    float bestWaste = std::numeric_limits<float>::max();
    for (std::size_t a = 0; a < _count; ++a) {
        for (std::size_t b = a + 1; b < _count; ++b) {
            Rect both = Union(_rects[a], _rects[b]);
            // The area the union adds beyond the two: 10 by 10 boxes at x = 0 and x = 30 join to
            // 40 by 10, wasting 400 - 200 = 200.
            float waste = both.width * both.height - _rects[a].width * _rects[a].height - _rects[b].width * _rects[b].height;
            if (waste < bestWaste) {
                bestWaste = waste;
                bestA = a;
                bestB = b;
            }
        }
    }
    _rects[bestA] = Union(_rects[bestA], _rects[bestB]);
    RemoveAt(bestB);  // after bestA, which keeps its place
    // The union may reach rectangles that neither of the pair touched.
    MergeOverlapping(bestA);
}

// Shifts the later entries down to keep their order, so indices above the removed one change.
void DamageRegion::RemoveAt(std::size_t index) {
    for (std::size_t i = index + 1; i < _count; ++i) {
        _rects[i - 1] = _rects[i];
    }
    --_count;
}

Rect DamageRegion::Bounds() const {
    if (_count == 0) {
        return Rect();
    }
    Rect bounds = _rects[0];
    for (std::size_t i = 1; i < _count; ++i) {
        bounds = Union(bounds, _rects[i]);
    }
    return bounds;
}

// A plain sum counts nothing twice, since Add leaves no two rectangles overlapping.
float DamageRegion::Area() const {
    float area = 0.0f;
    for (const Rect& rect : Rects()) {
        area += rect.width * rect.height;
    }
    return area;
}

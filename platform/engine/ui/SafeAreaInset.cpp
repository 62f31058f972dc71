#include "platform/engine/ui/SafeAreaInset.h"

#include <cmath>
#include <utility>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace {

constexpr float CHANGED = 0.01f;  // units: a smaller change of the inset is not worth a new layout

bool Differs(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) >= CHANGED || std::fabs(a.y - b.y) >= CHANGED; }

// How far one axis moves and shrinks so that the edges anchored at the parent's ends keep out of
// the insets `low` and `high` there: pinned to one end it moves in from it, stretched to an end it
// keeps that end inside.
std::pair<float, float> AxisInset(float anchorMin, float anchorMax, float pivot, float low, float high) {
    bool atLow = anchorMin == 0.0f;
    bool atHigh = anchorMax == 1.0f;
    if (anchorMin == anchorMax) {
        if (atLow) {
            return {low, 0.0f};
        }
        return {atHigh ? -high : 0.0f, 0.0f};
    }
    float lowIn = atLow ? low : 0.0f;
    float highIn = atHigh ? high : 0.0f;
    float shrink = lowIn + highIn;
    return {lowIn - shrink * pivot, shrink};
}

}  // namespace

SafeAreaInset::Inset SafeAreaInset::InsetUnits(const RectTransform& rect, Vector2 leftBottom, Vector2 rightTop) {
    auto [moveX, shrinkX] = AxisInset(rect.AnchorMin().x, rect.AnchorMax().x, rect.Pivot().x, leftBottom.x, rightTop.x);
    auto [moveY, shrinkY] = AxisInset(rect.AnchorMin().y, rect.AnchorMax().y, rect.Pivot().y, leftBottom.y, rightTop.y);
    return Inset{Vector2(moveX, moveY), Vector2(shrinkX, shrinkY)};
}

void SafeAreaInset::Awake() {
    if (const auto* rect = GetComponent<RectTransform>()) {
        Remember(*rect);
    }
}

// The place and size another layout gave the element are the ones to inset from. Each on its own:
// a target grown by another component keeps the place this one gave it.
void SafeAreaInset::Remember(const RectTransform& rect) {
    if (rect.AnchoredPosition() != _written || !_remembered) {
        _placed = rect.AnchoredPosition();
        _written = _placed;
        _shown.move = Vector2();
    }
    if (rect.SizeDelta() != _writtenSize || !_remembered) {
        _placedSize = rect.SizeDelta();
        _writtenSize = _placedSize;
        _shown.shrink = Vector2();
    }
    _remembered = true;
}

void SafeAreaInset::LateUpdate() {
    auto* rect = GetComponent<RectTransform>();
    const Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
    if (rect == nullptr || canvas == nullptr) {
        return;
    }
    Remember(*rect);
    Vector2 pixelsPerUnit = rect->ScreenScale();
    if (std::fabs(pixelsPerUnit.x) <= 0.0f || std::fabs(pixelsPerUnit.y) <= 0.0f) {
        return;
    }
    const Screen& screen = canvas->GetScreen();
    Rect safe = screen.SafeArea();
    Vector2 perPixel(1.0f / std::fabs(pixelsPerUnit.x), 1.0f / std::fabs(pixelsPerUnit.y));
    Vector2 leftBottom(safe.x * perPixel.x, 0.0f);  // the bottom inset moves nothing: only the notch does
    Vector2 rightTop((static_cast<float>(screen.Width()) - safe.XMax()) * perPixel.x,
                     (static_cast<float>(screen.Height()) - safe.YMax()) * perPixel.y);
    Inset inset = InsetUnits(*rect, leftBottom, rightTop);
    if (!Differs(inset.move, _shown.move) && !Differs(inset.shrink, _shown.shrink)) {
        return;
    }
    Write(*rect, inset);
}

void SafeAreaInset::Write(RectTransform& rect, const Inset& inset) {
    _shown = inset;
    _written = _placed + inset.move;
    _writtenSize = _placedSize - inset.shrink;
    rect.SetAnchoredPosition(_written);
    rect.SetSizeDelta(_writtenSize);
}

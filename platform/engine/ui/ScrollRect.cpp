/*
 * Moves a content rectangle under a viewport that clips it, by pointer drags and by a per-frame
 * update. The drag handlers place the content from the start points OnBeginDrag recorded, while
 * LateUpdate springs or glides it when no drag is on and measures the drag's speed when one is.
 * Both paths ask CalculateOffset how far the content lies past an edge. View and content edges are
 * scaled into the units of the content's parent, so differences between them can be added straight
 * to the anchored position.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/ui/RectMask2D.h"

namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// A critically damped spring towards `target`, as engines smooth values.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps omega finite for an elasticity of 0: it then tops out at 2 / 0.0001 = 20000.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) by a polynomial that stays between 0 and 1 even for a long frame. With
    // a smooth time of 0.1 and a frame of 0.02, x is 0.4 and decay is 1 / 1.492 = 0.670.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side; the value then lands on
    // the target and the speed becomes 0, so the spring does not swing past it.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

// Pulling past an edge moves the content less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // The result nears viewSize but does not reach it: 100 units of pull over a view of 200 give 1
    // - 1 / 1.275 = 0.216, so 43 units.
    float ratio = 1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f);
    return ratio * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::Reflect(FieldVisitor& fields) {
    fields.Field("content", _content, FieldFlags::CanBeNull);
    fields.Field("viewport", _viewport, FieldFlags::CanBeNull);
    fields.Field("horizontal", _horizontal);
    fields.Field("vertical", _vertical);
    // Zero is a meaningful setting here: it is Unrestricted.
    fields.Field("movementType", _movementType, FieldFlags::CanBeZero);
    fields.Field("elasticity", _elasticity, FieldFlags::CanBeZero);
    fields.Field("inertia", _inertia);
    fields.Field("decelerationRate", _decelerationRate, FieldFlags::CanBeZero);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) {
        return viewport;
    }
    return GetComponent<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport;
    // Run again so that the new viewport gets a mask too; a viewport that already has one is left
    // as it is.
    Awake();
}

void ScrollRect::Awake() {
    RectTransform* viewport = Viewport();
    if (viewport != nullptr && viewport->GetComponent<RectMask2D>() == nullptr) {
        viewport->GetSceneObject().AddComponent<RectMask2D>();
    }
    if (RectTransform* content = Content()) {
        // Without this start value the first speed measured in LateUpdate would count from the
        // origin.
        _previousPosition = content->AnchoredPosition();
    }
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = Vector2();
}

Vector2 ScrollRect::ToContentParentUnits(Vector2 screenDelta) const {
    const RectTransform* parent = _content ? _content->ParentRect() : nullptr;
    Vector2 scale = parent != nullptr ? parent->ScreenScale() : Vector2(1.0f, 1.0f);
    // Scales but does not shift: 30 pixels at a scale of 1.5 are 20 units. The results are
    // therefore good for differences, not as positions in the parent. A zero scale gives 0 instead
    // of a division by zero.
    return {scale.x != 0.0f ? screenDelta.x / scale.x : 0.0f, scale.y != 0.0f ? screenDelta.y / scale.y : 0.0f};
}

ScrollRect::Bounds2 ScrollRect::ViewBounds() const {
    Rect screen = Viewport() != nullptr ? Viewport()->ScreenRect() : Rect();
    return {ToContentParentUnits({screen.x, screen.y}), ToContentParentUnits({screen.XMax(), screen.YMax()})};
}

ScrollRect::Bounds2 ScrollRect::ContentBounds() const {
    Rect screen = _content ? _content->ScreenRect() : Rect();
    Bounds2 bounds{ToContentParentUnits({screen.x, screen.y}), ToContentParentUnits({screen.XMax(), screen.YMax()})};
    // Content smaller than the view behaves as if as large as the view, about its pivot.
    Bounds2 view = ViewBounds();
    Vector2 pivot = _content ? _content->Pivot() : Vector2(0.5f, 0.5f);
    for (int axis = 0; axis < 2; ++axis) {
        float size = Axis(bounds.max, axis) - Axis(bounds.min, axis);
        float viewSize = Axis(view.max, axis) - Axis(view.min, axis);
        if (size < viewSize) {
            // Content 60 high in a view of 100 grows by 40; with a pivot of 1 at the top it all
            // goes below, so a short list rests at the top.
            float grow = viewSize - size;
            SetAxis(bounds.min, axis, Axis(bounds.min, axis) - grow * Axis(pivot, axis));
            SetAxis(bounds.max, axis, Axis(bounds.max, axis) + grow * (1.0f - Axis(pivot, axis)));
        }
    }
    return bounds;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted || !_content) {
        return offset;
    }
    Bounds2 view = ViewBounds();
    Bounds2 content = ContentBounds();
    const bool enabledAxes[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabledAxes[axis]) {
            continue;
        }
        float low = Axis(content.min, axis) + Axis(delta, axis);
        float high = Axis(content.max, axis) + Axis(delta, axis);
        // With the view at 0..100 and the moved content at 20..320 the offset is -20.
        // ContentBounds made the content at least as large as the view, so a gap at one edge rules
        // out a gap at the other.
        if (low > Axis(view.min, axis)) {
            SetAxis(offset, axis, Axis(view.min, axis) - low);
        } else if (high < Axis(view.max, axis)) {
            SetAxis(offset, axis, Axis(view.max, axis) - high);
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    Vector2 current = _content->AnchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    _content->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData& data) {
    (void)data;
    // Clears the speed alone: elastic content held past an edge is still drawn back by LateUpdate,
    // which tests the offset as well.
    StopMovement();
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!IsActiveAndEnabled() || !_content) {
        return;
    }
    _pointerStart = ToContentParentUnits(data.position);
    _contentStart = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!_dragging || !_content) {
        return;
    }
    // Counted from the start of the drag rather than from the last event, so limits met on the way
    // do not add up and the content comes back under the pointer.
    Vector2 position = _contentStart + (ToContentParentUnits(data.position) - _pointerStart);
    Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        Bounds2 view = ViewBounds();
        Vector2 viewSize = view.max - view.min;
        for (int axis = 0; axis < 2; ++axis) {
            if (Axis(offset, axis) != 0.0f) {
                // The offset has already put the content at the edge; this lets part of the pull
                // through. An offset of -100 in a view of 200 leaves it 43 units past the edge.
                SetAxis(position, axis, Axis(position, axis) - RubberDelta(Axis(offset, axis), Axis(viewSize, axis)));
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& data) {
    (void)data;
    // The speed LateUpdate measured stays, and becomes the glide.
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    if (!_content) {
        return;
    }
    float deltaTime = GetTime().UnscaledDeltaTime();
    if (deltaTime <= 0.0f) {
        return;
    }
    Vector2 offset = CalculateOffset(Vector2());
    if (!_dragging && (offset != Vector2() || _velocity != Vector2())) {
        Vector2 position = _content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float speed = Axis(_velocity, axis);
            if (_movementType == MovementType::Elastic && Axis(offset, axis) != 0.0f) {
                float current = Axis(position, axis);
                SetAxis(position, axis, SmoothDamp(current, current + Axis(offset, axis), speed, _elasticity, deltaTime));
                // Speeds under one unit per second count as rest; otherwise the motion would fade
                // without ending.
                SetAxis(_velocity, axis, std::fabs(speed) < 1.0f ? 0.0f : speed);
            } else if (_inertia) {
                // The power makes the slowdown independent of frame rate: at a rate of 0.135, a
                // speed of 1000 is 135 after one second however many frames that took.
                speed *= std::pow(_decelerationRate, deltaTime);
                speed = std::fabs(speed) < 1.0f ? 0.0f : speed;
                SetAxis(_velocity, axis, speed);
                SetAxis(position, axis, Axis(position, axis) + speed * deltaTime);
            } else {
                SetAxis(_velocity, axis, 0.0f);
            }
        }
        if (_movementType == MovementType::Clamped) {
            position += CalculateOffset(position - _content->AnchoredPosition());
        }
        SetContentPosition(position);
    }
    Vector2 now = _content->AnchoredPosition();
    if (_dragging && _inertia) {
        Vector2 measured = (now - _previousPosition) / deltaTime;
        // Smooths out uneven pointer events: a 0.02 s frame closes a fifth of the gap to the
        // measured speed. Holding still before the release lets the speed sink, so the content
        // does not fly off.
        float blend = std::min(1.0f, deltaTime * 10.0f);
        _velocity = _velocity + (measured - _velocity) * blend;
    }
    _previousPosition = now;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Vector2 result;
    Bounds2 view = ViewBounds();
    Bounds2 content = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = (Axis(content.max, axis) - Axis(content.min, axis)) - (Axis(view.max, axis) - Axis(view.min, axis));
        // With nothing hidden there is no fraction to compute, so the answer is one end or the
        // other.
        if (hidden <= 0.0f) {
            SetAxis(result, axis, Axis(view.min, axis) > Axis(content.min, axis) ? 1.0f : 0.0f);
        } else {
            SetAxis(result, axis, (Axis(view.min, axis) - Axis(content.min, axis)) / hidden);
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    if (!_content) {
        return;
    }
    Bounds2 view = ViewBounds();
    Bounds2 content = ContentBounds();
    float hidden = (Axis(content.max, axis) - Axis(content.min, axis)) - (Axis(view.max, axis) - Axis(view.min, axis));
    // The inverse of NormalizedPosition: with the view's edge at 0, 200 units hidden and a value
    // of 0.25, the content's edge belongs at -50.
    float wantedMin = Axis(view.min, axis) - value * hidden;
    float move = wantedMin - Axis(content.min, axis);
    if (std::fabs(move) <= 0.0001f) {
        return;
    }
    Vector2 position = _content->AnchoredPosition();
    SetAxis(position, axis, Axis(position, axis) + move);
    // Bypasses SetContentPosition, so an axis locked against dragging can still be set from code.
    _content->SetAnchoredPosition(position);
    _velocity = Vector2();
}

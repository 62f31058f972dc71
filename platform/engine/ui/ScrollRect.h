#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/EnumTraits.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/IDragHandler.h"
#include "platform/engine/ui/RectTransform.h"

enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };

template <>
struct EnumTraits<MovementType> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}};
};

// A dragged, clipped window onto larger content; the content glides on after a release and
// springs back when pulled past its edges. A press stops the glide, as a finger does on a phone,
// so a tap on a moving list picks what it touched. Runs on real (unscaled) time, so a paused game scrolls.
class ScrollRect final : public Component, public IDragHandler {
    COMPONENT(ScrollRect, Component)

public:
    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    // Its own rectangle when no viewport is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool IsHorizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool IsVertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float elasticity) { _elasticity = elasticity; }
    bool HasInertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    // The share of velocity left after one second.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    bool IsDragging() const { return _dragging; }

    // 0 at the left/bottom edge of the content, 1 at the right/top edge.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }
    void StopMovement() { _velocity = Vector2(); }

    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Reflect(FieldVisitor& fields);

private:
    struct Bounds2 {
        Vector2 min;
        Vector2 max;
    };

    // Content and view, in the content parent's units.
    Bounds2 ViewBounds() const;
    Bounds2 ContentBounds() const;
    // How far the content must move (after moving by `delta`) to come back inside the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    void SetNormalizedAxis(int axis, float value);
    Vector2 ToContentParentUnits(Vector2 screenDelta) const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousPosition;
};

#pragma once
#include <array>
#include <memory>

#include "platform/engine/core/Color.h"
#include "platform/engine/render/IColorTarget.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Sprite.h"

// Shows a sprite at its object's transform, tinted, in the world's sorting order. Animators fade
// it through its colour.
class SpriteRenderer final : public Renderer, public IColorTarget {
    COMPONENT(SpriteRenderer, Renderer)

public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
    Color GetColor() const override { return _color; }
    void SetColor(const Color& color) override { _color = color; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The sprite's corners in world space: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector3, 4> WorldCorners() const;
    // Empty (zero size at the object's position) without a sprite.
    Bounds GetBounds() const override;

protected:
    void Reflect(FieldVisitor& fields) {
        fields.Field("sprite", _sprite, FieldFlags::CanBeNull);
        fields.Field("color", _color);
        fields.Field("sortingOrder", _sortingOrder, FieldFlags::CanBeZero | FieldFlags::CanBeNegative);
    }

private:
    std::shared_ptr<const Sprite> _sprite;
    Color _color = Color::White();
    int _sortingOrder = 0;
};

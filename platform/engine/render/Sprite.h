#pragma once
#include <memory>
#include <string_view>

#include "platform/engine/core/Rect.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/render/Texture.h"

// A rectangle of a texture shown in the world: `rect` in texture pixels with its origin at the
// texture's bottom-left, `pivot` 0..1 across the rectangle, and the pixels that make one world unit.
class Sprite final {
public:
    static constexpr std::string_view ASSET_KIND = "sprite";
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    Sprite(std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
        : _texture(std::move(texture)),
          _rect(rect),
          _pivot(pivot),
          _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : DEFAULT_PIXELS_PER_UNIT) {}

    // The whole texture, pivot at its centre.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture> texture,
                                                float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT) {
        Rect whole(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
        return std::make_shared<const Sprite>(std::move(texture), whole, Vector2(0.5f, 0.5f), pixelsPerUnit);
    }

    const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
    const Rect& GetRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Size in world units at scale 1.
    Vector2 WorldSize() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
    // The rectangle as texture coordinates (v = 0 at the top row), as DrawVertex expects.
    Rect UvRect() const {
        if (_texture == nullptr || _texture->Width() <= 0 || _texture->Height() <= 0) {
            return Rect(0.0f, 0.0f, 1.0f, 1.0f);
        }
        float width = static_cast<float>(_texture->Width());
        float height = static_cast<float>(_texture->Height());
        return Rect(_rect.x / width, 1.0f - _rect.YMax() / height, _rect.width / width, _rect.height / height);
    }

private:
    std::shared_ptr<const Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
};

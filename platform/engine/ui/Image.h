#pragma once
#include <algorithm>
#include <memory>
#include <vector>
#include "platform/engine/render/Sprite.h"

#include "platform/engine/core/EnumTraits.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Graphic.h"

enum class ImageType : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

template <>
struct EnumTraits<ImageType> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {
        {"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}};
};
template <>
struct EnumTraits<FillMethod> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {
        {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}};
};

// An interface picture; a filled image shows the part of it given by its fill amount. Fill
// origins: horizontal left/right (0/1), vertical bottom/top (0/1), radial 90 the corners
// bottom-left, top-left, top-right, bottom-right (0..3), radial 180 the edges bottom, left, top,
// right (0..3), radial 360 the directions bottom, right, top, left (0..3).
class Image final : public Graphic {
    COMPONENT(Image, Graphic)

public:
    float FillAmount() const { return _fillAmount; }
    // Kept within 0..1, so a bar is full at exactly 1 however far past it the caller goes.
    void SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool IsFillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    // The picture shown and the part of it (0..1, v = 0 at the top row); none draws plain colour.
    const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<const Texture> texture, const Rect& uv = Rect(0.0f, 0.0f, 1.0f, 1.0f));
    bool HasPicture() const { return _texture != nullptr; }
    // A sprite from the resource folder, as scene files give it; it sets the picture above.
    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);

    // The shown area as a polygon in 0..1 coordinates of the drawn rectangle (convex pieces
    // fanned from their first point); empty when nothing shows.
    std::vector<std::vector<Vector2>> FillPolygons() const;
    // The drawn rectangle in screen pixels, after preserving the aspect.
    Rect DrawRect() const;
    void AppendDrawCommands(DrawList& list, const std::optional<Rect>& clip) override;

protected:
    void Awake() override;
    void Reflect(FieldVisitor& fields);

private:
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    std::shared_ptr<const Sprite> _sprite;
    std::shared_ptr<const Texture> _texture;
    Rect _uv{0.0f, 0.0f, 1.0f, 1.0f};
};

#pragma once
#include <algorithm>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/EnumTraits.h"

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

// An interface picture; a filled image shows the part of it given by its fill amount.
class Image final : public Component {
    COMPONENT(Image, Component)

public:
    float FillAmount() const { return _fillAmount; }
    // Kept within 0..1, so a bar is full at exactly 1 however far past it the caller goes.
    void SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool IsRaycastTarget() const { return _raycastTarget; }

protected:
    void Awake() override { SetFillAmount(_fillAmount); }
    void Reflect(FieldVisitor& fields) {
        fields.Field("imageType", _type, FieldFlags::CanBeZero);
        fields.Field("fillMethod", _fillMethod, FieldFlags::CanBeZero);
        fields.Field("fillAmount", _fillAmount, FieldFlags::CanBeZero);
        fields.Field("color", _color);
        fields.Field("raycastTarget", _raycastTarget);
    }

private:
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1.0f;
    Color _color = Color::White();
    bool _raycastTarget = true;
};

#pragma once
#include <memory>
#include <string>

#include "platform/engine/core/EnumTraits.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/TextRasterizer.h"

enum class TextAnchor : int {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode : int { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int { Truncate = 0, Overflow = 1 };

template <>
struct EnumTraits<TextAnchor> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {
        {"UpperLeft", 0},   {"UpperCenter", 1}, {"UpperRight", 2},  {"MiddleLeft", 3}, {"MiddleCenter", 4},
        {"MiddleRight", 5}, {"LowerLeft", 6},   {"LowerCenter", 7}, {"LowerRight", 8}};
};
template <>
struct EnumTraits<HorizontalWrapMode> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {{"Wrap", 0}, {"Overflow", 1}};
};
template <>
struct EnumTraits<VerticalWrapMode> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {{"Truncate", 0}, {"Overflow", 1}};
};

// A label: UTF-8 text in any of the game's scripts, drawn at the canvas's pixel scale.
class Text final : public Graphic {
    COMPONENT(Text, Graphic)

public:
    void Construct(TextRasterizer& rasterizer) { _rasterizer = &rasterizer; }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    HorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { _horizontalOverflow = mode; }
    VerticalWrapMode VerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { _verticalOverflow = mode; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }

    // With best fit the size shrinks, down to the minimum, until the text fits its rectangle.
    bool BestFit() const { return _bestFit; }
    void SetBestFit(bool bestFit, int minFontSize) {
        _bestFit = bestFit;
        _minFontSize = minFontSize;
    }

    // The style this label draws with at its current screen scale.
    TextStyle CurrentStyle() const;
    // Whether the text, laid out as it is drawn, stays inside its rectangle.
    bool FitsItsBox() const;
    // The picture drawn now; null when the text is empty or a font was missing.
    std::shared_ptr<const Texture> CurrentPicture();
    void AppendDrawCommands(DrawList& list, const std::optional<Rect>& clip) override;

protected:
    void Awake() override;

private:
    TextStyle BaseStyle() const;
    int FittedPixelSize(const TextStyle& style) const;
    bool Fits(const TextStyle& style) const;
    // The column (0 left, 1 centre, 2 right) the text sits in, mirrored for right-to-left text.
    int Column() const;

protected:
    void Reflect(FieldVisitor& fields);

private:
    TextRasterizer* _rasterizer = nullptr;  // owned by the container, which outlives every scene
    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    float _lineSpacing = 1.0f;
    bool _bestFit = false;
    int _minFontSize = 10;
    // The size best fit chose, for this text, base size and rectangle.
    mutable std::string _fitKey;
    mutable int _fitPixelSize = 0;
    std::string _pictureText;
    TextStyle _pictureStyle;
    std::shared_ptr<const Texture> _picture;
    bool _reportedNoRasterizer = false;
};

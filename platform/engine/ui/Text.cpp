/*
 * Shows a string as one quad that carries a picture of the whole text, aligned inside the
 * element's rectangle. Drawing asks CurrentPicture, which takes the style from CurrentStyle and
 * goes back to the rasterizer when the text or style differs from the picture it holds. Styles are
 * in screen pixels, so a change of canvas scale leads to a new picture by itself. Best fit
 * searches for a size by laying out trial styles and remembers the last answer under a key.
 */
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace {
// A style field missing from this comparison would leave the old picture showing after that field
// changed.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.pixelSize == b.pixelSize && a.wrapWidth == b.wrapWidth && a.lineSpacing == b.lineSpacing && a.align == b.align &&
           a.color == b.color;
}
}  // namespace

void Text::Reflect(FieldVisitor& fields) {
    fields.Field("text", _text, FieldFlags::CanBeEmpty);
    fields.Field("fontSize", _fontSize);
    fields.Field("alignment", _alignment, FieldFlags::CanBeZero);
    fields.Field("horizontalOverflow", _horizontalOverflow, FieldFlags::CanBeZero);
    fields.Field("verticalOverflow", _verticalOverflow, FieldFlags::CanBeZero);
    fields.Field("lineSpacing", _lineSpacing);
    fields.Field("resizeTextForBestFit", _bestFit);
    fields.Field("resizeTextMinSize", _minFontSize);
}

void Text::Awake() {
    if (_fontSize <= 0) {
        Log::Error("Text: font size " + std::to_string(_fontSize) + " on '" + GetSceneObject().Path() + "'; using 14");
        _fontSize = 14;
    }
}

TextStyle Text::CurrentStyle() const {
    TextStyle style = BaseStyle();
    if (_bestFit && _rasterizer != nullptr && !_text.empty()) {
        style.pixelSize = FittedPixelSize(style);
    }
    return style;
}

int Text::Column() const {
    // The anchors are numbered three to a row, so the remainder is the column and the quotient the
    // row: LowerRight is 8, giving column 2 and row 2. Right-to-left text swaps columns 0 and 2
    // and leaves the centre.
    int column = static_cast<int>(_alignment) % 3;
    return column != 1 && TextRasterizer::StartsRightToLeft(_text) ? 2 - column : column;
}

bool Text::Fits(const TextStyle& style) const {
    const RectTransform* rect = GetRectTransform();
    // With nothing to measure against the text counts as fitting, so best fit keeps the base size.
    if (rect == nullptr || _rasterizer == nullptr) {
        return true;
    }
    TextLayout layout = _rasterizer->Layout(_text, style);
    Rect box = rect->ScreenRect();
    // Half a pixel of slack: rectangles and sizes are rounded to whole pixels.
    if (static_cast<float>(layout.height) > box.height + 0.5f) {
        return false;
    }
    // Needed even for wrapped text: a word with no place to break can be wider than the box.
    return std::all_of(layout.lines.begin(), layout.lines.end(),
                       [&box](const TextLine& line) { return line.width <= box.width + 0.5f; });
}

bool Text::FitsItsBox() const { return Fits(CurrentStyle()); }

int Text::FittedPixelSize(const TextStyle& style) const {
    const RectTransform* rect = GetRectTransform();
    Rect box = rect != nullptr ? rect->ScreenRect() : Rect();
    // The text comes last, so a separator inside it cannot be mistaken for one of the key's own.
    std::string key = std::to_string(style.pixelSize) + "|" + std::to_string(std::lround(box.width)) + "x" +
                      std::to_string(std::lround(box.height)) + "|" + _text;
    if (key == _fitKey) {
        return _fitPixelSize;
    }
    float scale = rect != nullptr ? std::fabs(rect->ScreenScale().y) : 1.0f;
    int smallest = std::max(1, static_cast<int>(std::lround(static_cast<float>(_minFontSize) * scale)));
    // Keeps the search range valid when the minimum is larger than the label's own size.
    int low = std::min(smallest, style.pixelSize);
    int high = style.pixelSize;
    TextStyle trial = style;
    // The largest size that fits, or the minimum when none does.
    while (low < high) {
        // Rounds up so that the range shrinks on each pass: for 10 and 11 it tries 11, while
        // rounding down would try 10 again for ever. From 10 to 20 it tries 15 first, then 18 if
        // that fits.
        trial.pixelSize = (low + high + 1) / 2;
        if (Fits(trial)) {
            low = trial.pixelSize;
        } else {
            high = trial.pixelSize - 1;
        }
    }
    _fitKey = std::move(key);
    _fitPixelSize = low;
    return low;
}

TextStyle Text::BaseStyle() const {
    TextStyle style;
    const RectTransform* rect = GetRectTransform();
    float scale = rect != nullptr ? std::fabs(rect->ScreenScale().y) : 1.0f;
    // A font size of 14 at a scale of 1.5 becomes 21 pixels; the lower limit of 1 covers tiny
    // scales.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(_fontSize) * scale)));
    if (_horizontalOverflow == HorizontalWrapMode::Wrap && rect != nullptr) {
        style.wrapWidth = std::max(1, static_cast<int>(std::lround(rect->ScreenRect().width)));
    }
    style.lineSpacing = _lineSpacing;
    int column = static_cast<int>(_alignment) % 3;  // the layout mirrors it per right-to-left paragraph
    style.align = column == 0   ? TextHorizontalAlign::Left
                  : column == 1 ? TextHorizontalAlign::Center
                                : TextHorizontalAlign::Right;
    style.color = DrawColor();
    return style;
}

std::shared_ptr<const Texture> Text::CurrentPicture() {
    if (_text.empty()) {
        return nullptr;
    }
    if (_rasterizer == nullptr) {
        // Reported once per label, since drawing comes back here again and again.
        if (!_reportedNoRasterizer) {
            _reportedNoRasterizer = true;
            Log::Error("Text: '" + GetSceneObject().Path() + "' has no text rasterizer; it shows nothing");
        }
        return nullptr;
    }
    TextStyle style = CurrentStyle();
    if (_picture == nullptr || _pictureText != _text || !SameStyle(style, _pictureStyle)) {
        _picture = _rasterizer->RenderCached(_text, style);
        _pictureText = _text;
        _pictureStyle = style;
    }
    return _picture;
}

void Text::AppendDrawCommands(DrawList& list, const std::optional<Rect>& clip) {
    std::shared_ptr<const Texture> picture = CurrentPicture();
    const RectTransform* rectTransform = GetRectTransform();
    if (picture == nullptr || rectTransform == nullptr) {
        return;
    }
    Rect rect = rectTransform->ScreenRect();
    auto width = static_cast<float>(picture->Width());
    auto height = static_cast<float>(picture->Height());
    int column = Column();
    int row = static_cast<int>(_alignment) / 3;
    float x = rect.x + (rect.width - width) * (column == 0 ? 0.0f : column == 1 ? 0.5f : 1.0f);
    // Screen y grows upwards, so the top row takes the full free height: a picture 20 high in a
    // box of 60 at y 100 sits at 140 for an upper anchor and at 100 for a lower one.
    float y = rect.y + (rect.height - height) * (row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f);
    // Whole-pixel corners keep the picture's pixels on the screen's. The tint is white because the
    // text colour is already in the picture.
    DrawCommand& command = list.AddQuad(picture, Rect(std::round(x), std::round(y), width, height), Color::White());
    command.clip = clip;
    if (_verticalOverflow == VerticalWrapMode::Truncate) {
        Rect bounds = clip ? *clip : rect;
        // Cuts the height to the overlap of clip and rectangle; the outer limit keeps it from
        // going negative where the two do not meet.
        float y0 = std::max(bounds.y, rect.y);
        float y1 = std::min(bounds.YMax(), rect.YMax());
        command.clip = Rect(bounds.x, y0, bounds.width, std::max(0.0f, y1 - y0));
    }
}

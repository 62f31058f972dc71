/*
 * Turns UTF-8 text and a style into a texture. Layout decodes the text, gives each code point a
 * script, a bidi level and a font, splits it into runs where one of these changes, shapes the runs
 * with HarfBuzz, wraps them into lines and places them. Render then draws the placed runs through
 * SDL_ttf, and RenderCached joins the two and keeps the pictures. Indexes count code points of the
 * whole text throughout, which is how the parallel arrays and the runs stay matched. Opened fonts
 * and found files are kept until SetFontFolder drops them.
 */
#include "platform/engine/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>
#include <hb.h>
#ifdef DRESSUP_LINE_BREAKS_ICU
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>

#include "platform/engine/core/Log.h"
#include "platform/engine/ui/LineBreakRules.h"

namespace {

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length, and 0 marks a byte that cannot start a
        // character. E2 82 AC has length 3: the lead leaves 2, the next byte makes 0x82 and the
        // last 0x20AC.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next >> 6) == 0x2;
            code = (code << 6) | (next & 0x3F);
        }
        // Bad input costs one replacement character and one byte, after which decoding tries again
        // at the very next byte; a broken sequence therefore cannot swallow the good characters
        // behind it.
        if (!valid || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// The way back from DecodeUtf8, for runs handed to SDL_ttf. It expects values that function lets
// through and does no checks of its own: 0x20AC becomes E2 82 AC.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Where a line may break, by the Unicode line-breaking rules (dictionary-based for Thai): true at
// index i when a break is allowed before code point i of the paragraph. Without ICU (the web
// build), by the library's own reduced rules.
std::vector<bool> LineBreakOpportunities(std::u32string_view paragraph) {
#ifdef DRESSUP_LINE_BREAKS_ICU
    // One entry more than there are code points, because the paragraph's end is a break position
    // too.
    std::vector<bool> allowed(paragraph.size() + 1, false);
    if (paragraph.empty()) {
        return allowed;
    }
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(paragraph.data()), static_cast<int32_t>(paragraph.size()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || breaks == nullptr) {
        // Without the rules, spaces still break.
        for (std::size_t i = 1; i < paragraph.size(); ++i) {
            allowed[i] = paragraph[i - 1] == U' ';
        }
        return allowed;
    }
    breaks->setText(text);
    // ICU answers in UTF-16 units: count code points on from the last break, not from the start.
    int32_t counted = 0;
    // Turns ICU's positions into code point indexes. U+1F600 followed by a space ends at UTF-16
    // position 3 but at code point 2, so using ICU's number directly would shift later breaks to
    // the right.
    std::size_t codePoints = 0;
    for (int32_t at = breaks->first(); at != icu::BreakIterator::DONE; at = breaks->next()) {
        codePoints += static_cast<std::size_t>(text.countChar32(counted, at - counted));
        counted = at;
        allowed[codePoints] = true;
    }
    return allowed;
#else
    return LineBreakRules::Opportunities(paragraph);
#endif
}

// The spaces dropped from a line's end. WrapParagraph and Layout must agree on them, or a line
// would be measured with one width and placed with another.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// The four-letter script codes that HarfBuzz and SDL_ttf both take. Common has no shaping rules of
// its own and goes as Latin.
const char* ScriptTag(TextScript script) {
    switch (script) {
        case TextScript::Cyrillic: return "Cyrl";
        case TextScript::Greek: return "Grek";
        case TextScript::Arabic: return "Arab";
        case TextScript::Hebrew: return "Hebr";
        case TextScript::Devanagari: return "Deva";
        case TextScript::Thai: return "Thai";
        case TextScript::Han: return "Hani";
        case TextScript::Hiragana: return "Hira";
        case TextScript::Katakana: return "Kana";
        case TextScript::Hangul: return "Hang";
        case TextScript::Common:
        case TextScript::Latin: break;
    }
    return "Latn";
}

// Resolves script-neutral characters (spaces, digits, punctuation) to their neighbours' script.
std::vector<TextScript> ResolveScripts(const std::u32string& text) {
    std::vector<TextScript> scripts(text.size());
    // The first pass lends each neutral character the script to its left, the second gives the
    // ones still open the script to their right. In an opening bracket, Hebrew letters, a space
    // and a 5, the space turns Hebrew in the first pass, the bracket in the second, and the 5
    // becomes Latin. Text without letters ends up Latin throughout.
    TextScript last = TextScript::Common;
    for (std::size_t i = 0; i < text.size(); ++i) {
        scripts[i] = TextRasterizer::ScriptOf(text[i]);
        if (scripts[i] != TextScript::Common) {
            last = scripts[i];
        } else if (last != TextScript::Common && (text[i] < U'0' || text[i] > U'9')) {
            scripts[i] = last;
        }
    }
    TextScript next = TextScript::Latin;
    for (std::size_t i = text.size(); i-- > 0;) {
        if (scripts[i] == TextScript::Common) {
            // Digits keep the Latin font: not every script's font carries them.
            scripts[i] = (text[i] >= U'0' && text[i] <= U'9') ? TextScript::Latin : next;
        } else {
            next = scripts[i];
        }
    }
    return scripts;
}

// Gives the embedding level of each code point of one paragraph: even levels read left to right,
// odd ones right to left. Layout calls it paragraph by paragraph because the base direction is
// found anew for each.
std::vector<FriBidiLevel> BidiLevels(const std::u32string& text, bool* rightToLeft = nullptr) {
    std::vector<FriBidiLevel> levels(text.size(), 0);
    if (rightToLeft != nullptr) {
        *rightToLeft = false;
    }
    if (text.empty()) {
        return levels;
    }
    auto length = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    // Leaves the base direction for FriBidi to find in the text; the call below writes its finding
    // back here.
    FriBidiParType base = FRIBIDI_PAR_ON;
    // Zero means failure. The paragraph is then treated as plain left to right, so it still shows.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) == 0) {
        std::fill(levels.begin(), levels.end(), 0);
        base = FRIBIDI_PAR_LTR;
    }
    if (rightToLeft != nullptr) {
        *rightToLeft = FRIBIDI_IS_RTL(base);
    }
    return levels;
}

// A half-open stretch [begin, end) of the whole text's code points; the two are equal for an empty
// line.
struct Piece {
    int begin;
    int end;
};

// Makes a deleter type out of a C library's free function, so the handles below are released on
// each way out of a function, early returns included.
template <auto FREE>
struct FreeWith {
    template <typename T>
    void operator()(T* handle) const {
        FREE(handle);
    }
};
using ShapingBuffer = std::unique_ptr<hb_buffer_t, FreeWith<hb_buffer_destroy>>;
using FontBlob = std::unique_ptr<hb_blob_t, FreeWith<hb_blob_destroy>>;
using FontFace = std::unique_ptr<hb_face_t, FreeWith<hb_face_destroy>>;
using Surface = std::unique_ptr<SDL_Surface, FreeWith<SDL_FreeSurface>>;

ShapingBuffer Shape(hb_font_t* font, const TextRun& run, const std::u32string& text) {
    ShapingBuffer buffer(hb_buffer_create());
    // Copies just the run, so HarfBuzz numbers clusters from the run's first code point; callers
    // add firstCodePoint to get back to the whole text.
    std::vector<uint32_t> codes(text.begin() + run.firstCodePoint, text.begin() + run.firstCodePoint + run.codePointCount);
    hb_buffer_add_utf32(buffer.get(), codes.data(), static_cast<int>(codes.size()), 0, static_cast<int>(codes.size()));
    hb_buffer_set_direction(buffer.get(), run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer.get(), hb_script_from_string(ScriptTag(run.script), -1));
    // Fills in what is still unset, such as the language; the direction and script set above stay.
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(font, buffer.get(), nullptr, 0);
    return buffer;
}

// A run shaped once, so that any stretch of it is measured and placed without shaping it again where
// the shaper allows: HarfBuzz marks a cluster unsafe to break where shaping the two sides apart would
// give other glyphs (a kerning pair, a ligature, letters joined across it). Advances are in 26.6
// units, summed exactly.
class ShapedRun {
public:
    // From a buffer shaped from code point `begin` of the text, clusters counted from there.
    ShapedRun(int begin, int end, hb_buffer_t* buffer)
        : _begin(begin),
          _before(static_cast<std::size_t>(end - begin) + 1, 0),
          _cuttable(static_cast<std::size_t>(end - begin) + 1, 0) {
        unsigned int count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        // Collected per cluster because several glyphs can share one, as a letter and its accent
        // may. A ligature works the other way: its advance sits at its first code point and the
        // ones after it have no entry, which leaves them uncuttable.
        std::vector<std::int64_t> advances(_before.size(), 0);
        std::vector<char> unsafe(_before.size(), 0);
        _glyphs.reserve(count);
        for (unsigned int i = 0; i < count; ++i) {
            auto cluster = static_cast<std::size_t>(infos[i].cluster);
            _glyphs.push_back(Glyph{static_cast<int>(cluster), positions[i].x_advance});
            advances[cluster] += positions[i].x_advance;
            _cuttable[cluster] = 1;
            // One flagged glyph is enough to rule out a cut before its whole cluster.
            unsafe[cluster] |= (hb_glyph_info_get_glyph_flags(&infos[i]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) != 0 ? 1 : 0;
        }
        for (std::size_t k = 0; k + 1 < _before.size(); ++k) {
            // A running sum, so that the width of a stretch is one subtraction. Advances of 640
            // and 512 give 0, 640 and 1152, and the second code point alone is 1152 - 640 = 512,
            // or 8 pixels.
            _before[k + 1] = _before[k] + advances[k];
            _cuttable[k] = _cuttable[k] != 0 && unsafe[k] == 0 ? 1 : 0;
        }
        // The run was shaped from end to end as it stands, so its two ends need no test, whatever
        // flag the first cluster carries.
        _cuttable.front() = 1;
        _cuttable.back() = 1;
        // Read from the glyphs themselves: in visual order the clusters fall when the run goes
        // right to left. A run with a single glyph counts as left to right, which makes no
        // difference to it.
        _rightToLeft = count > 1 && _glyphs.front().cluster > _glyphs.back().cluster;
        auto inOrder = [this](const Glyph& left, const Glyph& right) {
            return _rightToLeft ? left.cluster >= right.cluster : left.cluster <= right.cluster;
        };
        // The binary searches in PlaceInto need clusters that run one way. If the shaper moved a
        // glyph out of order, CanPlace says no and the caller shapes the stretch by itself.
        _monotone = std::adjacent_find(_glyphs.begin(), _glyphs.end(), std::not_fn(inOrder)) == _glyphs.end();
    }

    std::int64_t Width() const { return _before.back(); }
    // Whether the glyphs of a stretch can be taken from here: they follow the text one way.
    bool CanPlace() const { return _monotone; }
    // Whether a stretch [from, to) of the run, shaped alone, gives the glyphs it has here.
    bool IsCuttable(int from, int to) const {
        return _cuttable[static_cast<std::size_t>(from - _begin)] != 0 && _cuttable[static_cast<std::size_t>(to - _begin)] != 0;
    }
    // The advance of code points [from, to); only where the stretch is cuttable.
    std::int64_t Between(int from, int to) const {
        return _before[static_cast<std::size_t>(to - _begin)] - _before[static_cast<std::size_t>(from - _begin)];
    }
    // The glyphs of the run's stretch in visual order, placed from 0, as shaping it alone would.
    void PlaceInto(TextRun& run) const {
        int from = run.firstCodePoint - _begin;
        int to = from + run.codePointCount;
        // The stretch's glyphs lie together: clusters rise along the glyphs, or fall in a right-to-left run.
        auto before = [this](int cluster) {
            return
                [this, cluster](const Glyph& glyph) { return _rightToLeft ? glyph.cluster >= cluster : glyph.cluster < cluster; };
        };
        // For a right-to-left run with clusters 4 3 2 1 0 and the stretch [1, 3), the first search
        // skips 4 and 3 and the second stops before 0, which leaves 2 and 1. The bounds swap
        // because the stretch's end comes first on screen.
        auto first = std::partition_point(_glyphs.begin(), _glyphs.end(), before(_rightToLeft ? to : from));
        auto last = std::partition_point(first, _glyphs.end(), before(_rightToLeft ? from : to));
        float pen = 0.0f;
        run.glyphs.clear();
        run.glyphs.reserve(static_cast<std::size_t>(last - first));
        for (auto glyph = first; glyph != last; ++glyph) {
            // Positions are relative to the run here; Layout moves them to the image once the line
            // is aligned.
            run.glyphs.push_back(ShapedGlyph{_begin + glyph->cluster, pen});
            pen += static_cast<float>(glyph->advance) / 64.0f;
        }
        run.width = pen;
    }

private:
    struct Glyph {
        int cluster;  // from the run's first code point
        hb_position_t advance;
    };

    int _begin;
    bool _rightToLeft = false;
    bool _monotone = true;
    std::vector<Glyph> _glyphs;         // in visual order
    std::vector<std::int64_t> _before;  // [k]: advance of the clusters before code point _begin + k
    std::vector<char> _cuttable;        // [k]: a cluster starts at _begin + k and may be cut there
};

// Adds the lines of paragraph [start, end) of the text: each ends at the last place it may break
// (the paragraph's end among them) where it still fits the limit without its trailing spaces.
// `widthOf(begin, end)` measures a stretch in 26.6 units.
template <typename WidthOf>
std::vector<Piece> WrapParagraph(const std::u32string& text, int start, int end, const std::vector<bool>& allowed,
                                 std::int64_t limit, WidthOf&& widthOf) {
    // With breaks allowed at 3, 6 and the end of "aa bb cc" and room for five letters, [0, 5)
    // still fits at 6, [0, 8) does not at the end, and the lines become [0, 6) and [6, 8). The
    // spaces stay in the pieces, so no code point is lost between lines.
    std::vector<Piece> lines;
    int lineStart = start;
    int lastBreak = -1;
    for (int at = start + 1; at <= end; ++at) {
        if (!allowed[static_cast<std::size_t>(at - start)] && at != end) continue;
        // False until the line holds an earlier break to fall back on. A word wider than the limit
        // therefore stays whole and sticks out instead of being split.
        if (lastBreak > lineStart) {
            int trimmed = at;
            while (trimmed > lineStart && IsSpace(text[trimmed - 1]))
                --trimmed;
            if (widthOf(lineStart, trimmed) > limit) {
                lines.push_back({lineStart, lastBreak});
                lineStart = lastBreak;
            }
        }
        // Set after the test, so that a line found too long ends at the break before this one.
        lastBreak = at;
    }
    // Whatever remains is a line too, so at least one comes out for a paragraph of any length.
    lines.push_back({lineStart, end});
    return lines;
}

// Visual order: reverses every stretch of runs at or above each odd level, highest first.
void OrderVisually(std::vector<TextRun>& runs, const std::vector<FriBidiLevel>& levels) {
    int highest = 0;
    int lowestOdd = 255;
    for (const TextRun& run : runs) {
        // A run's code points share one level, so its first stands for the run.
        int level = levels[static_cast<std::size_t>(run.firstCodePoint)];
        highest = std::max(highest, level);
        if (level & 1) lowestOdd = std::min(lowestOdd, level);
    }
    auto levelOf = [&levels](const TextRun& run) { return levels[static_cast<std::size_t>(run.firstCodePoint)]; };
    // For runs A B C D at levels 0 1 2 1, level 2 reverses C alone and level 1 reverses B C D,
    // giving A D C B. Without an odd level the loop does not start, and the logical order is
    // already the visual one.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < runs.size();) {
            if (levelOf(runs[i]) < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < runs.size() && levelOf(runs[j]) >= level)
                ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
}

}  // namespace

// One paragraph's runs, each shaped once, to measure and place the stretches its lines are made of
// as if each were shaped alone; a stretch is shaped again only where it starts or ends at a place
// its run may not be cut.
class TextRasterizer::ShapedParagraph {
public:
    ShapedParagraph(TextRasterizer& rasterizer, std::vector<TextRun> runs, const std::u32string& text, int pixelSize)
        : _rasterizer(rasterizer), _runs(std::move(runs)), _text(text), _pixelSize(pixelSize) {
        // Kept index for index with _runs; a run without a usable font gets an empty entry.
        _shaped.reserve(_runs.size());
        for (const TextRun& run : _runs)
            _shaped.push_back(Shaped(run));
    }

    // The width of code points [begin, end) in 26.6 units; clears `ok` where a run has no font.
    std::int64_t Width(int begin, int end, bool& ok) {
        std::int64_t width = 0;
        // Starts at the run that holds `begin` and adds up the part of each run that lies inside
        // the stretch.
        for (std::size_t index = RunAt(begin); index < _runs.size() && _runs[index].firstCodePoint < end; ++index) {
            const TextRun& run = _runs[index];
            int from = std::max(begin, run.firstCodePoint);
            int to = std::min(end, run.firstCodePoint + run.codePointCount);
            if (from >= to) continue;
            if (!_shaped[index].has_value()) {
                ok = false;
            } else if (_shaped[index]->IsCuttable(from, to)) {
                width += _shaped[index]->Between(from, to);
            } else {
                // A cut here would change the glyphs, so the shaped advances do not hold for the
                // part. It is shaped by itself to be measured, just as ShapeRun will do when the
                // line is placed, which keeps both widths equal.
                TextRun piece = run;
                piece.firstCodePoint = from;
                piece.codePointCount = to - from;
                if (std::optional<ShapedRun> alone = Shaped(piece)) width += alone->Width();
            }
        }
        return width;
    }

    // Gives a run that lies within one of the paragraph's runs its glyphs and width from the
    // paragraph's shaping; false where it may not be cut from there (or has no font): shape it alone then.
    bool PlaceInto(TextRun& run) const {
        std::size_t index = RunAt(run.firstCodePoint);
        int end = run.firstCodePoint + run.codePointCount;
        // Line runs are split by the same rules as the paragraph's, so they normally lie inside
        // one run; the test on the end guards the lookup against a run that does not.
        if (index >= _runs.size() || end > _runs[index].firstCodePoint + _runs[index].codePointCount ||
            !_shaped[index].has_value() || !_shaped[index]->CanPlace() || !_shaped[index]->IsCuttable(run.firstCodePoint, end)) {
            return false;
        }
        _shaped[index]->PlaceInto(run);
        return true;
    }

private:
    // The run that holds code point `at`.
    std::size_t RunAt(int at) const {
        // Finds the first run that starts after `at` and steps back one: with runs starting at 0,
        // 4 and 9, code point 6 leads to index 2 and so to run 1. This relies on logical order.
        auto after = std::upper_bound(_runs.begin(), _runs.end(), at,
                                      [](int codePoint, const TextRun& run) { return codePoint < run.firstCodePoint; });
        return after == _runs.begin() ? 0 : static_cast<std::size_t>(after - _runs.begin() - 1);
    }

    std::optional<ShapedRun> Shaped(const TextRun& run) {
        FontHandle* font = run.fontFile.empty() ? nullptr : _rasterizer.Font(run.fontFile, _pixelSize);
        if (font == nullptr) {
            return std::nullopt;
        }
        ShapingBuffer buffer = Shape(font->shaper.get(), run, _text);
        // ShapedRun copies what it needs from the buffer, which is freed on return.
        return ShapedRun(run.firstCodePoint, run.firstCodePoint + run.codePointCount, buffer.get());
    }

    TextRasterizer& _rasterizer;
    std::vector<TextRun> _runs;  // in logical order
    std::vector<std::optional<ShapedRun>> _shaped;
    // Borrowed, like the rasterizer: the paragraph must not outlive the text it was built from.
    const std::u32string& _text;
    int _pixelSize;
};

TextRasterizer::TextRasterizer() : TextRasterizer(DEFAULT_FONT_FOLDER) {}

TextRasterizer::FontLibrary::FontLibrary() : _ready(TTF_Init() == 0) {
    if (!_ready) {
        Log::Error(std::string("Text: the font library did not start: ") + TTF_GetError());
    }
}

TextRasterizer::FontLibrary::~FontLibrary() {
    // Matches the one successful TTF_Init; after a failed start there is nothing to undo.
    if (_ready) {
        TTF_Quit();
    }
}

void TextRasterizer::CloseFont::operator()(_TTF_Font* font) const { TTF_CloseFont(font); }

void TextRasterizer::DestroyShaper::operator()(hb_font_t* font) const { hb_font_destroy(font); }

TextRasterizer::TextRasterizer(std::filesystem::path fontFolder)
    : _library(std::make_shared<const FontLibrary>()), _fontFolder(std::move(fontFolder)) {}

void TextRasterizer::SetFontFolder(std::filesystem::path folder) {
    // What depends on the old folder goes together: opened fonts, the file index, the missing-font
    // reports, so that a gap in the new folder is logged again, and pictures drawn with the old
    // fonts.
    _fonts.clear();
    _filesByName.clear();
    _indexed = false;
    _reportedMissing.clear();
    _cache.clear();
    _fontFolder = std::move(folder);
}

bool TextRasterizer::StartsRightToLeft(const std::string& utf8) {
    // The first letter decides, while digits, spaces and punctuation are passed over: a text that
    // starts with "123" and goes on in Hebrew is right to left. The search runs on across line
    // breaks, unlike Layout, which decides per paragraph.
    for (char32_t c : DecodeUtf8(utf8)) {
        FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
        if (FRIBIDI_IS_LETTER(type)) {
            return FRIBIDI_IS_RTL(type);
        }
    }
    return false;
}

TextScript TextRasterizer::ScriptOf(char32_t c) {
    // The two codes left out are the multiplication and division signs, which sit among the
    // accented letters; they stay Common and follow their neighbours.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7))
        return TextScript::Latin;
    if (c >= 0x370 && c <= 0x3FF) return TextScript::Greek;
    if (c >= 0x400 && c <= 0x52F) return TextScript::Cyrillic;
    if (c >= 0x590 && c <= 0x5FF) return TextScript::Hebrew;
    if ((c >= 0x600 && c <= 0x6FF) || (c >= 0x750 && c <= 0x77F) || (c >= 0xFB50 && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF)) {
        return TextScript::Arabic;
    }
    if (c >= 0x900 && c <= 0x97F) return TextScript::Devanagari;
    if (c >= 0xE00 && c <= 0xE7F) return TextScript::Thai;
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF)) return TextScript::Hangul;
    if (c >= 0x3040 && c <= 0x309F) return TextScript::Hiragana;
    if (c >= 0x30A0 && c <= 0x30FF) return TextScript::Katakana;
    if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF)) return TextScript::Han;
    // Ideographic punctuation and full-width forms count as Han, so that they are drawn with the
    // font of the text around them.
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF)) return TextScript::Han;
    return TextScript::Common;
}

const std::string* TextRasterizer::FindFontFile(const std::string& fileName) {
    if (!_indexed) {
        // Set before the scan, so a folder that cannot be read is tried once and not at every
        // lookup. The index is not changed after the scan, so pointers into it hold until
        // SetFontFolder.
        _indexed = true;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(_fontFolder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error)) {
                // Of two files with the same name in different subfolders, the one met first is
                // kept.
                _filesByName.emplace(it->path().filename().string(), it->path().string());
            }
        }
    }
    auto found = _filesByName.find(fileName);
    return found != _filesByName.end() ? &found->second : nullptr;
}

const std::string* TextRasterizer::FontFileFor(TextScript script) {
    // Candidates stand in order of preference, and the first one found in the folder wins.
    std::vector<std::string> candidates;
    switch (script) {
        case TextScript::Arabic: candidates = {"NotoSansArabic-Regular.ttf", "NotoNaskhArabic-Regular.ttf"}; break;
        case TextScript::Hebrew: candidates = {"NotoSansHebrew-Regular.ttf"}; break;
        case TextScript::Devanagari: candidates = {"NotoSansDevanagari-Regular.ttf"}; break;
        case TextScript::Thai: candidates = {"NotoSansThai-Regular.ttf", "NotoSansThaiLooped-Regular.ttf"}; break;
        case TextScript::Han:
        case TextScript::Hiragana:
        case TextScript::Katakana: candidates = {"DroidSansFallbackFull.ttf", "NotoSansCJK-Regular.ttc"}; break;
        // Debian's Droid fallback carries no Hangul syllables.
        case TextScript::Hangul: candidates = {"NanumGothic.ttf", "NotoSansCJK-Regular.ttc", "DroidSansFallbackFull.ttf"}; break;
        case TextScript::Common:
        case TextScript::Latin:
        case TextScript::Cyrillic:
        case TextScript::Greek: candidates = {"NotoSans-Regular.ttf"}; break;
    }
    candidates.push_back("DejaVuSans.ttf");
    for (const std::string& name : candidates) {
        if (const std::string* path = FindFontFile(name)) {
            return path;
        }
    }
    // Reported once per first candidate, so Han, Hiragana and Katakana, which share theirs, give
    // one message between them.
    if (_reportedMissing.insert(candidates.front()).second) {
        Log::Error("Text: no font for script " + std::string(ScriptTag(script)) + ": '" + candidates.front() +
                   "' (nor the fallback 'DejaVuSans.ttf') under '" + _fontFolder.string() + "'");
    }
    return nullptr;
}

TextRasterizer::FontHandle* TextRasterizer::Font(const std::string& file, int pixelSize) {
    auto key = std::make_pair(file, pixelSize);
    if (auto found = _fonts.find(key); found != _fonts.end()) {
        // An entry without a font records an earlier failure, so a bad file is not opened again
        // for each text.
        return found->second.ttf != nullptr ? &found->second : nullptr;
    }
    FontHandle handle;
    if (_library != nullptr && _library->IsReady()) {
        // The handle shares ownership of the library, so SDL_ttf is not shut down while a font
        // from it is still held.
        handle.library = _library;
        handle.ttf.reset(TTF_OpenFont(file.c_str(), pixelSize));
    }
    if (handle.ttf == nullptr) {
        if (_reportedMissing.insert(file).second) {
            Log::Error("Text: cannot open font '" + file + "': " + TTF_GetError());
        }
        _fonts.emplace(key, FontHandle{});
        return nullptr;
    }
    // Hinting would round every glyph's advance to whole pixels when drawn, but lines are measured
    // with the font's own advances: at small sizes a line drew wider than it was wrapped to.
    TTF_SetFontHinting(handle.ttf.get(), TTF_HINTING_NONE);
    // The font holds its own references to the face and the file's bytes.
    FontBlob blob(hb_blob_create_from_file(file.c_str()));
    FontFace face(hb_face_create(blob.get(), 0));
    handle.shaper.reset(hb_font_create(face.get()));
    // HarfBuzz then answers in 1/64 pixel: a size of 20 makes the em 1280 units, and an advance of
    // 640 is 10 pixels. The divisions by 64 elsewhere depend on this.
    hb_font_set_scale(handle.shaper.get(), pixelSize * 64, pixelSize * 64);
    return &_fonts.emplace(key, std::move(handle)).first->second;
}

std::vector<const std::string*> TextRasterizer::FontFilesFor(const std::u32string& text, const std::vector<TextScript>& scripts,
                                                             int pixelSize, int& missing) {
    // Each script's font and each fallback is looked up once per text, the fallbacks only when needed.
    struct Choice {
        const std::string* file = nullptr;
        FontHandle* font = nullptr;
    };
    auto choose = [this, pixelSize](const std::string* file) {
        return Choice{file, file == nullptr ? nullptr : Font(*file, pixelSize)};
    };
    auto draws = [](const Choice& choice, char32_t c) {
        return choice.font != nullptr && TTF_GlyphIsProvided32(choice.font->ttf.get(), static_cast<Uint32>(c)) != 0;
    };
    std::map<TextScript, Choice> byScript;
    // An empty entry means not looked up yet; one holding a null font means looked up and of no
    // use.
    std::vector<std::optional<Choice>> fallbacks(std::size(FALLBACK_FONTS));
    std::vector<const std::string*> files(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto known = byScript.find(scripts[i]);
        if (known == byScript.end()) {
            known = byScript.emplace(scripts[i], choose(FontFileFor(scripts[i]))).first;
        }
        // The script's own font is the answer unless a fallback draws the character. It also stays
        // when nothing does, so the character is counted as missing but the layout still goes
        // through.
        files[i] = known->second.file;
        char32_t c = text[i];
        // Controls and joiners draw nothing, so no font needs them.
        if (c < 0x20 || (c >= 0x200B && c <= 0x200F) || c == 0xFEFF || draws(known->second, c)) {
            continue;
        }
        const std::string* fallback = nullptr;
        // Stops at the first fallback that has the character, so fonts further down the list are
        // not opened for it.
        for (std::size_t k = 0; k < fallbacks.size() && fallback == nullptr; ++k) {
            if (!fallbacks[k].has_value()) {
                fallbacks[k] = choose(FindFontFile(FALLBACK_FONTS[k]));
            }
            fallback = draws(*fallbacks[k], c) ? fallbacks[k]->file : nullptr;
        }
        if (fallback == nullptr) {
            ++missing;
        } else {
            files[i] = fallback;
        }
    }
    return files;
}

// Shapes a run by itself, for lines that are not wrapped and for stretches ShapedParagraph may not
// cut. It returns false without a font, which makes the whole layout fail.
bool TextRasterizer::ShapeRun(TextRun& run, const std::u32string& text, int pixelSize) {
    FontHandle* font = run.fontFile.empty() ? nullptr : Font(run.fontFile, pixelSize);
    if (font == nullptr) {
        return false;
    }
    ShapingBuffer buffer = Shape(font->shaper.get(), run, text);
    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
    float pen = 0.0f;
    run.glyphs.clear();
    run.glyphs.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
        run.glyphs.push_back(ShapedGlyph{run.firstCodePoint + static_cast<int>(infos[i].cluster), pen});
        pen += static_cast<float>(positions[i].x_advance) / 64.0f;
    }
    run.width = pen;
    return true;
}

TextLayout TextRasterizer::Layout(const std::string& utf8, const TextStyle& style) {
    TextLayout layout;
    // Render applies the same limits; if the two differed, glyphs would be drawn at another size
    // than they were measured.
    int pixelSize = std::clamp(style.pixelSize, 1, 1000);
    // The Latin font sets line height and ascent for the whole text, whatever scripts it holds, so
    // lines stay evenly spaced. Without it there are no metrics and the layout fails.
    const std::string* primaryFile = FontFileFor(TextScript::Latin);
    FontHandle* primary = primaryFile == nullptr ? nullptr : Font(*primaryFile, pixelSize);
    if (primary == nullptr) {
        layout.failed = true;
        return layout;
    }
    float lineHeight = static_cast<float>(TTF_FontLineSkip(primary->ttf.get())) * std::max(0.0f, style.lineSpacing);
    float ascent = static_cast<float>(TTF_FontAscent(primary->ttf.get()));
    std::u32string text = DecodeUtf8(utf8);
    std::vector<TextScript> scripts = ResolveScripts(text);
    std::vector<FriBidiLevel> levels(text.size(), 0);
    // The extra entry serves an empty last paragraph, which starts at text.size(). For "ab" and a
    // newline that is index 3, one past the last code point.
    std::vector<bool> rightToLeftParagraph(text.size() + 1, false);
    // Bidi levels per paragraph.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(U'\n', start);
        end = end == std::u32string::npos ? text.size() : end;
        bool rightToLeft = false;
        std::vector<FriBidiLevel> paragraph = BidiLevels(text.substr(start, end - start), &rightToLeft);
        std::copy(paragraph.begin(), paragraph.end(), levels.begin() + static_cast<std::ptrdiff_t>(start));
        // Covers the newline as well, so that an empty line finds its direction at its own start.
        std::fill(rightToLeftParagraph.begin() + static_cast<std::ptrdiff_t>(start),
                  rightToLeftParagraph.begin() + static_cast<std::ptrdiff_t>(end + 1), rightToLeft);
        start = end + 1;
    }
    // Names of files found under the font folder, compared as pointers.
    std::vector<const std::string*> fonts = FontFilesFor(text, scripts, pixelSize, layout.missingGlyphs);
    // Stretches of one bidi level, script and font, unshaped.
    auto splitRuns = [&](int begin, int end) {
        std::vector<TextRun> runs;
        // Extends each run as far as level, script and font stay the same, since a run is shaped
        // and drawn with one of each.
        for (int i = begin; i < end;) {
            int j = i + 1;
            while (j < end && levels[j] == levels[i] && scripts[j] == scripts[i] && fonts[j] == fonts[i])
                ++j;
            TextRun run;
            run.script = scripts[i];
            run.rightToLeft = (levels[i] & 1) != 0;
            run.firstCodePoint = i;
            run.codePointCount = j - i;
            run.fontFile = fonts[i] == nullptr ? std::string() : *fonts[i];
            runs.push_back(std::move(run));
            i = j;
        }
        return runs;
    };
    bool ok = true;
    auto addLine = [&](Piece piece, const ShapedParagraph* paragraph) {
        // Spaces at a line's end would push centred and right-aligned text off its place.
        // WrapParagraph left them out when measuring, too.
        while (piece.end > piece.begin && IsSpace(text[piece.end - 1]))
            --piece.end;
        TextLine line;
        line.rightToLeft = rightToLeftParagraph[static_cast<std::size_t>(piece.begin)];
        line.runs = splitRuns(piece.begin, piece.end);
        for (TextRun& run : line.runs) {
            run.utf8 = EncodeUtf8(std::u32string_view(text).substr(static_cast<std::size_t>(run.firstCodePoint),
                                                                   static_cast<std::size_t>(run.codePointCount)));
            if (paragraph == nullptr || !paragraph->PlaceInto(run)) {
                // The call stands first so that it runs even after an earlier run failed; `ok`
                // then stays false.
                ok = ShapeRun(run, text, pixelSize) && ok;
            }
        }
        // Must come before the positions are handed out: x is added up over the runs in the order
        // they appear on screen.
        OrderVisually(line.runs, levels);
        float x = 0.0f;
        for (TextRun& run : line.runs) {
            run.x = x;
            x += run.width;
        }
        line.width = x;
        // Takes the number of lines added so far: with a line height of 28 and an ascent of 20,
        // the third line's baseline is at 2 * 28 + 20 = 76.
        line.baseline = static_cast<float>(layout.lines.size()) * lineHeight + ascent;
        layout.width = std::max(layout.width, static_cast<int>(std::ceil(x)));
        layout.lines.push_back(std::move(line));
    };
    for (int start = 0; start <= static_cast<int>(text.size());) {
        // Without a further newline the search result turns negative as an int, which the next
        // line reads as the end of the text.
        int end = static_cast<int>(text.find(U'\n', static_cast<std::size_t>(start)));
        end = end < 0 ? static_cast<int>(text.size()) : end;
        if (style.wrapWidth > 0 && end > start) {
            std::vector<bool> allowed = LineBreakOpportunities(std::u32string_view(text).substr(start, end - start));
            // Shapes the paragraph before it is wrapped, so trying many line ends costs
            // subtractions rather than new shaping. The same object then places the finished
            // lines.
            ShapedParagraph paragraph(*this, splitRuns(start, end), text, pixelSize);
            auto widthOf = [&paragraph, &ok](int begin, int stop) { return paragraph.Width(begin, stop, ok); };
            for (Piece piece : WrapParagraph(text, start, end, allowed, std::int64_t{style.wrapWidth} * 64, widthOf)) {
                addLine(piece, &paragraph);
            }
        } else {
            addLine({start, end}, nullptr);
        }
        start = end + 1;
    }
    // One run without a font empties the result, so a caller sees a clear failure and not a text
    // with holes.
    if (!ok) {
        TextLayout failed;
        failed.failed = true;
        return failed;
    }
    // Wrapped text fills the whole wrap width even when its lines are shorter, so alignment is
    // against the box. Otherwise the widest line sets the width.
    int imageWidth = style.wrapWidth > 0 ? std::max(style.wrapWidth, 1) : std::max(layout.width, 1);
    for (TextLine& line : layout.lines) {
        // Negative when a long word sticks out of the wrap width; Render then cuts what falls
        // outside the image.
        float free = static_cast<float>(imageWidth) - line.width;
        // Left and right mean the paragraph's start and end: a right-to-left one starts at the right.
        TextHorizontalAlign align = style.align;
        if (line.rightToLeft && align != TextHorizontalAlign::Center) {
            align = align == TextHorizontalAlign::Left ? TextHorizontalAlign::Right : TextHorizontalAlign::Left;
        }
        float shift = align == TextHorizontalAlign::Center  ? std::floor(free * 0.5f)
                      : align == TextHorizontalAlign::Right ? free
                                                            : 0.0f;
        for (TextRun& run : line.runs) {
            // The shift goes into the run first, because its glyphs, so far counted from the run's
            // own left, are moved by the finished run position.
            run.x += shift;
            for (ShapedGlyph& glyph : run.glyphs)
                glyph.x += run.x;
        }
    }
    layout.width = imageWidth;
    float descent = static_cast<float>(-TTF_FontDescent(primary->ttf.get()));
    // The last line needs its ascent and descent instead of a full line height: three lines at 28
    // with an ascent of 20 and a descent of 6 make 82. There is at least one line, even for empty
    // text, so the subtraction cannot wrap round.
    layout.height = static_cast<int>(std::ceil(static_cast<float>(layout.lines.size() - 1) * lineHeight + ascent + descent));
    return layout;
}

RgbaImage TextRasterizer::Render(const TextLayout& layout, const TextStyle& style) {
    RgbaImage image;
    if (layout.failed || layout.width <= 0 || layout.height <= 0) {
        return image;
    }
    image.width = layout.width;
    image.height = layout.height;
    // Starts fully transparent, which the blending below relies on for pixels no glyph has
    // touched.
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
    int pixelSize = std::clamp(style.pixelSize, 1, 1000);
    const Color& color = style.color;
    auto channel = [](float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    for (const TextLine& line : layout.lines) {
        for (const TextRun& run : line.runs) {
            FontHandle* font = Font(run.fontFile, pixelSize);
            if (font == nullptr || run.utf8.empty()) continue;
            // The font object is shared by runs of the same file and size, so direction and script
            // are set before each drawing; the previous run may have left others.
            TTF_SetFontDirection(font->ttf.get(), run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            TTF_SetFontScriptName(font->ttf.get(), ScriptTag(run.script));
            // Drawn in white because just the alpha is used, as coverage; the style's colour is
            // mixed in below.
            Surface glyphs(TTF_RenderUTF8_Blended(font->ttf.get(), run.utf8.c_str(), SDL_Color{255, 255, 255, 255}));
            if (glyphs == nullptr) continue;
            // This format puts the bytes in the order R, G, B, A on any processor, so alpha is the
            // fourth byte of a pixel.
            Surface rgba(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0));
            if (rgba == nullptr) continue;
            int left = static_cast<int>(std::lround(run.x));
            // Uses the ascent of the run's own font, so runs in different fonts share one
            // baseline: at 76, a font with an ascent of 24 starts at row 52.
            int top = static_cast<int>(std::lround(line.baseline)) - TTF_FontAscent(font->ttf.get());
            const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
            for (int y = 0; y < rgba->h; ++y) {
                int dy = top + y;
                if (dy < 0 || dy >= image.height) continue;
                for (int x = 0; x < rgba->w; ++x) {
                    int dx = left + x;
                    if (dx < 0 || dx >= image.width) continue;
                    float coverage = source[y * rgba->pitch + x * 4 + 3] / 255.0f * color.a;
                    if (coverage <= 0.0f) continue;
                    std::uint8_t* pixel = &image.pixels[(static_cast<std::size_t>(dy) * image.width + dx) * 4];
                    float below = pixel[3] / 255.0f;
                    // Blends over what is already there, as neighbouring glyph images may overlap.
                    // Half coverage over half gives 0.5 + 0.5 * 0.5 = 0.75. Colours are kept
                    // unmultiplied, hence the division by alpha in `mix`, which is above zero
                    // because empty coverage was skipped.
                    float alpha = coverage + below * (1.0f - coverage);
                    auto mix = [&](int k, float value) {
                        return (value * coverage + pixel[k] / 255.0f * below * (1.0f - coverage)) / alpha;
                    };
                    std::uint8_t r = channel(mix(0, color.r)), g = channel(mix(1, color.g)), b = channel(mix(2, color.b));
                    pixel[0] = r;
                    pixel[1] = g;
                    pixel[2] = b;
                    pixel[3] = channel(alpha);
                }
            }
        }
    }
    return image;
}

std::shared_ptr<const Texture> TextRasterizer::RenderCached(const std::string& utf8, const TextStyle& style) {
    char header[96];
    std::snprintf(header, sizeof header, "%d|%d|%.3f|%d|%.4f,%.4f,%.4f,%.4f|", style.pixelSize, style.wrapWidth,
                  style.lineSpacing, static_cast<int>(style.align), style.color.r, style.color.g, style.color.b, style.color.a);
    // The style stands in front in a fixed layout and the text last, so text containing the
    // separator cannot pass for another style. Colours that agree to four decimals share a
    // picture.
    std::string key = header + utf8;
    if (auto found = _cache.find(key); found != _cache.end()) {
        return found->second;
    }
    RgbaImage image = Render(Layout(utf8, style), style);
    // A failed layout gives a null texture, and that is stored as well, so the same text is not
    // laid out again at each request.
    std::shared_ptr<const Texture> texture =
        image.IsEmpty() ? nullptr : std::make_shared<const Texture>(std::move(image), "Text");
    // Emptied before the new picture goes in, so the one just made survives and the count stays
    // within the limit.
    if (_cache.size() >= MAX_CACHED_PICTURES) {
        _cache.clear();  // labels that still show keep their picture through their own handle
    }
    _cache.emplace(std::move(key), texture);
    return texture;
}

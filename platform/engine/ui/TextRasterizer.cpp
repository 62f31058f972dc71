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
#include <cstdio>

#include "platform/engine/core/Log.h"
#include "platform/engine/ui/LineBreakRules.h"

namespace {

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next >> 6) == 0x2;
            code = (code << 6) | (next & 0x3F);
        }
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
    for (int32_t at = breaks->first(); at != icu::BreakIterator::DONE; at = breaks->next()) {
        allowed[static_cast<std::size_t>(text.countChar32(0, at))] = true;
    }
    return allowed;
#else
    return LineBreakRules::Opportunities(paragraph);
#endif
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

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
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) == 0) {
        std::fill(levels.begin(), levels.end(), 0);
        base = FRIBIDI_PAR_LTR;
    }
    if (rightToLeft != nullptr) {
        *rightToLeft = FRIBIDI_IS_RTL(base);
    }
    return levels;
}

struct Piece {
    int begin;
    int end;
};

}  // namespace

TextRasterizer::TextRasterizer() : TextRasterizer(DEFAULT_FONT_FOLDER) {}

TextRasterizer::TextRasterizer(std::filesystem::path fontFolder) : _fontFolder(std::move(fontFolder)) {
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) {
        Log::Error(std::string("Text: the font library did not start: ") + TTF_GetError());
    }
}

TextRasterizer::~TextRasterizer() {
    Reset();
    if (_ttfReady) {
        TTF_Quit();
    }
}

void TextRasterizer::Reset() {
    for (auto& [key, handle] : _fonts) {
        if (handle.ttf != nullptr)
            TTF_CloseFont(handle.ttf);
        if (handle.shaper != nullptr)
            hb_font_destroy(handle.shaper);
    }
    _fonts.clear();
    _filesByName.clear();
    _indexed = false;
    _reportedMissing.clear();
    _cache.clear();
}

void TextRasterizer::SetFontFolder(std::filesystem::path folder) {
    Reset();
    _fontFolder = std::move(folder);
}

bool TextRasterizer::StartsRightToLeft(const std::string& utf8) {
    for (char32_t c : DecodeUtf8(utf8)) {
        FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
        if (FRIBIDI_IS_LETTER(type)) {
            return FRIBIDI_IS_RTL(type);
        }
    }
    return false;
}

TextScript TextRasterizer::ScriptOf(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7))
        return TextScript::Latin;
    if (c >= 0x370 && c <= 0x3FF)
        return TextScript::Greek;
    if (c >= 0x400 && c <= 0x52F)
        return TextScript::Cyrillic;
    if (c >= 0x590 && c <= 0x5FF)
        return TextScript::Hebrew;
    if ((c >= 0x600 && c <= 0x6FF) || (c >= 0x750 && c <= 0x77F) || (c >= 0xFB50 && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF)) {
        return TextScript::Arabic;
    }
    if (c >= 0x900 && c <= 0x97F)
        return TextScript::Devanagari;
    if (c >= 0xE00 && c <= 0xE7F)
        return TextScript::Thai;
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF))
        return TextScript::Hangul;
    if (c >= 0x3040 && c <= 0x309F)
        return TextScript::Hiragana;
    if (c >= 0x30A0 && c <= 0x30FF)
        return TextScript::Katakana;
    if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF))
        return TextScript::Han;
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF))
        return TextScript::Han;
    return TextScript::Common;
}

std::string TextRasterizer::FindFontFile(const std::string& fileName) {
    if (!_indexed) {
        _indexed = true;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(_fontFolder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error)) {
                _filesByName.emplace(it->path().filename().string(), it->path().string());
            }
        }
    }
    auto found = _filesByName.find(fileName);
    return found != _filesByName.end() ? found->second : std::string();
}

std::string TextRasterizer::FontFileFor(TextScript script) {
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
        if (std::string path = FindFontFile(name); !path.empty()) {
            return path;
        }
    }
    if (_reportedMissing.insert(candidates.front()).second) {
        Log::Error("Text: no font for script " + std::string(ScriptTag(script)) + ": '" + candidates.front() +
                   "' (nor the fallback 'DejaVuSans.ttf') under '" + _fontFolder.string() + "'");
    }
    return {};
}

TextRasterizer::FontHandle* TextRasterizer::Font(const std::string& file, int pixelSize) {
    auto key = std::make_pair(file, pixelSize);
    if (auto found = _fonts.find(key); found != _fonts.end()) {
        return found->second.ttf != nullptr ? &found->second : nullptr;
    }
    FontHandle handle;
    if (_ttfReady) {
        handle.ttf = TTF_OpenFont(file.c_str(), pixelSize);
    }
    if (handle.ttf == nullptr) {
        if (_reportedMissing.insert(file).second) {
            Log::Error("Text: cannot open font '" + file + "': " + TTF_GetError());
        }
        _fonts.emplace(key, handle);
        return nullptr;
    }
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    handle.shaper = hb_font_create(face);
    hb_font_set_scale(handle.shaper, pixelSize * 64, pixelSize * 64);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return &_fonts.emplace(key, handle).first->second;
}

bool TextRasterizer::HasGlyph(const std::string& file, int pixelSize, char32_t codePoint) {
    FontHandle* font = file.empty() ? nullptr : Font(file, pixelSize);
    return font != nullptr && TTF_GlyphIsProvided32(font->ttf, static_cast<Uint32>(codePoint)) != 0;
}

std::vector<std::string> TextRasterizer::FontFilesFor(const std::u32string& text, const std::vector<TextScript>& scripts,
                                                      int pixelSize, int& missing) {
    std::vector<std::string> files(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        files[i] = FontFileFor(scripts[i]);
        char32_t c = text[i];
        // Controls and joiners draw nothing, so no font needs them.
        if (c < 0x20 || (c >= 0x200B && c <= 0x200F) || c == 0xFEFF || HasGlyph(files[i], pixelSize, c)) {
            continue;
        }
        std::string fallback;
        for (const char* name : FALLBACK_FONTS) {
            std::string path = FindFontFile(name);
            if (!path.empty() && HasGlyph(path, pixelSize, c)) {
                fallback = path;
                break;
            }
        }
        if (fallback.empty()) {
            ++missing;
        } else {
            files[i] = fallback;
        }
    }
    return files;
}

bool TextRasterizer::ShapeRun(TextRun& run, const std::u32string& text, int pixelSize) {
    FontHandle* font = run.fontFile.empty() ? nullptr : Font(run.fontFile, pixelSize);
    if (font == nullptr) {
        return false;
    }
    hb_buffer_t* buffer = hb_buffer_create();
    std::vector<uint32_t> codes(text.begin() + run.firstCodePoint, text.begin() + run.firstCodePoint + run.codePointCount);
    hb_buffer_add_utf32(buffer, codes.data(), static_cast<int>(codes.size()), 0, static_cast<int>(codes.size()));
    hb_buffer_set_direction(buffer, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, hb_script_from_string(ScriptTag(run.script), -1));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font->shaper, buffer, nullptr, 0);
    unsigned int count = 0;
    hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    float pen = 0.0f;
    run.glyphs.clear();
    for (unsigned int i = 0; i < count; ++i) {
        run.glyphs.push_back(ShapedGlyph{run.firstCodePoint + static_cast<int>(infos[i].cluster), pen});
        pen += static_cast<float>(positions[i].x_advance) / 64.0f;
    }
    hb_buffer_destroy(buffer);
    run.width = pen;
    return true;
}

TextLayout TextRasterizer::Layout(const std::string& utf8, const TextStyle& style) {
    TextLayout layout;
    int pixelSize = std::clamp(style.pixelSize, 1, 1000);
    std::string primaryFile = FontFileFor(TextScript::Latin);
    FontHandle* primary = primaryFile.empty() ? nullptr : Font(primaryFile, pixelSize);
    if (primary == nullptr) {
        layout.failed = true;
        return layout;
    }
    float lineHeight = static_cast<float>(TTF_FontLineSkip(primary->ttf)) * std::max(0.0f, style.lineSpacing);
    float ascent = static_cast<float>(TTF_FontAscent(primary->ttf));
    std::u32string text = DecodeUtf8(utf8);
    std::vector<TextScript> scripts = ResolveScripts(text);
    std::vector<FriBidiLevel> levels(text.size(), 0);
    std::vector<bool> rightToLeftParagraph(text.size() + 1, false);
    // Bidi levels per paragraph.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(U'\n', start);
        end = end == std::u32string::npos ? text.size() : end;
        bool rightToLeft = false;
        std::vector<FriBidiLevel> paragraph = BidiLevels(text.substr(start, end - start), &rightToLeft);
        std::copy(paragraph.begin(), paragraph.end(), levels.begin() + static_cast<std::ptrdiff_t>(start));
        std::fill(rightToLeftParagraph.begin() + static_cast<std::ptrdiff_t>(start),
                  rightToLeftParagraph.begin() + static_cast<std::ptrdiff_t>(end + 1), rightToLeft);
        start = end + 1;
    }
    std::vector<std::string> fonts = FontFilesFor(text, scripts, pixelSize, layout.missingGlyphs);
    auto makeRuns = [&](int begin, int end, bool& ok) {
        std::vector<TextRun> runs;
        for (int i = begin; i < end;) {
            int j = i + 1;
            while (j < end && levels[j] == levels[i] && scripts[j] == scripts[i] && fonts[j] == fonts[i])
                ++j;
            TextRun run;
            run.script = scripts[i];
            run.rightToLeft = (levels[i] & 1) != 0;
            run.firstCodePoint = i;
            run.codePointCount = j - i;
            run.utf8 = EncodeUtf8(std::u32string_view(text).substr(i, j - i));
            run.fontFile = fonts[i];
            ok = ShapeRun(run, text, pixelSize) && ok;
            runs.push_back(std::move(run));
            i = j;
        }
        return runs;
    };
    auto widthOf = [&](int begin, int end, bool& ok) {
        float width = 0.0f;
        for (const TextRun& run : makeRuns(begin, end, ok))
            width += run.width;
        return width;
    };
    std::vector<Piece> lines;
    bool ok = true;
    for (int start = 0; start <= static_cast<int>(text.size());) {
        int end = static_cast<int>(text.find(U'\n', static_cast<std::size_t>(start)));
        end = end < 0 ? static_cast<int>(text.size()) : end;
        int lineStart = start;
        int lastBreak = -1;
        std::vector<bool> allowed = style.wrapWidth > 0
                                        ? LineBreakOpportunities(std::u32string_view(text).substr(start, end - start))
                                        : std::vector<bool>();
        // Each place a line may end, the paragraph's end last; a line ends at the last one that fits.
        for (int at = start + 1; style.wrapWidth > 0 && at <= end; ++at) {
            if (!allowed[static_cast<std::size_t>(at - start)] && at != end)
                continue;
            if (lastBreak > lineStart) {
                int trimmed = at;
                while (trimmed > lineStart && IsSpace(text[trimmed - 1]))
                    --trimmed;
                if (widthOf(lineStart, trimmed, ok) > static_cast<float>(style.wrapWidth)) {
                    lines.push_back({lineStart, lastBreak});
                    lineStart = lastBreak;
                }
            }
            lastBreak = at;
        }
        lines.push_back({lineStart, end});
        start = end + 1;
    }
    for (std::size_t index = 0; index < lines.size(); ++index) {
        Piece piece = lines[index];
        while (piece.end > piece.begin && IsSpace(text[piece.end - 1]))
            --piece.end;
        TextLine line;
        line.rightToLeft = rightToLeftParagraph[static_cast<std::size_t>(piece.begin)];
        line.runs = makeRuns(piece.begin, piece.end, ok);
        // Visual order: reverse every stretch at or above each odd level, highest first.
        int highest = 0;
        int lowestOdd = 255;
        for (const TextRun& run : line.runs) {
            int level = levels[run.firstCodePoint];
            highest = std::max(highest, level);
            if (level & 1)
                lowestOdd = std::min(lowestOdd, level);
        }
        for (int level = highest; level >= lowestOdd && level > 0; --level) {
            for (std::size_t i = 0; i < line.runs.size();) {
                if (levels[line.runs[i].firstCodePoint] < level) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < line.runs.size() && levels[line.runs[j].firstCodePoint] >= level)
                    ++j;
                std::reverse(line.runs.begin() + static_cast<std::ptrdiff_t>(i),
                             line.runs.begin() + static_cast<std::ptrdiff_t>(j));
                i = j;
            }
        }
        float x = 0.0f;
        for (TextRun& run : line.runs) {
            run.x = x;
            x += run.width;
        }
        line.width = x;
        line.baseline = static_cast<float>(index) * lineHeight + ascent;
        layout.width = std::max(layout.width, static_cast<int>(std::ceil(x)));
        layout.lines.push_back(std::move(line));
    }
    if (!ok) {
        TextLayout failed;
        failed.failed = true;
        return failed;
    }
    int imageWidth = style.wrapWidth > 0 ? std::max(style.wrapWidth, 1) : std::max(layout.width, 1);
    for (TextLine& line : layout.lines) {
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
            run.x += shift;
            for (ShapedGlyph& glyph : run.glyphs)
                glyph.x += run.x;
        }
    }
    layout.width = imageWidth;
    float descent = static_cast<float>(-TTF_FontDescent(primary->ttf));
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
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
    int pixelSize = std::clamp(style.pixelSize, 1, 1000);
    const Color& color = style.color;
    auto channel = [](float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    for (const TextLine& line : layout.lines) {
        for (const TextRun& run : line.runs) {
            FontHandle* font = Font(run.fontFile, pixelSize);
            if (font == nullptr || run.utf8.empty())
                continue;
            TTF_SetFontDirection(font->ttf, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            TTF_SetFontScriptName(font->ttf, ScriptTag(run.script));
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font->ttf, run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
            if (glyphs == nullptr)
                continue;
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(glyphs);
            if (rgba == nullptr)
                continue;
            int left = static_cast<int>(std::lround(run.x));
            int top = static_cast<int>(std::lround(line.baseline)) - TTF_FontAscent(font->ttf);
            const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
            for (int y = 0; y < rgba->h; ++y) {
                int dy = top + y;
                if (dy < 0 || dy >= image.height)
                    continue;
                for (int x = 0; x < rgba->w; ++x) {
                    int dx = left + x;
                    if (dx < 0 || dx >= image.width)
                        continue;
                    float coverage = source[y * rgba->pitch + x * 4 + 3] / 255.0f * color.a;
                    if (coverage <= 0.0f)
                        continue;
                    std::uint8_t* pixel = &image.pixels[(static_cast<std::size_t>(dy) * image.width + dx) * 4];
                    float below = pixel[3] / 255.0f;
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
            SDL_FreeSurface(rgba);
        }
    }
    return image;
}

std::shared_ptr<const Texture> TextRasterizer::RenderCached(const std::string& utf8, const TextStyle& style) {
    char header[96];
    std::snprintf(header, sizeof header, "%d|%d|%.3f|%d|%.4f,%.4f,%.4f,%.4f|", style.pixelSize, style.wrapWidth,
                  style.lineSpacing, static_cast<int>(style.align), style.color.r, style.color.g, style.color.b, style.color.a);
    std::string key = header + utf8;
    if (auto found = _cache.find(key); found != _cache.end()) {
        return found->second;
    }
    RgbaImage image = Render(Layout(utf8, style), style);
    std::shared_ptr<const Texture> texture =
        image.IsEmpty() ? nullptr : std::make_shared<const Texture>(std::move(image), "Text");
    if (_cache.size() >= MAX_CACHED_PICTURES) {
        _cache.clear();  // labels that still show keep their picture through their own handle
    }
    _cache.emplace(std::move(key), texture);
    return texture;
}

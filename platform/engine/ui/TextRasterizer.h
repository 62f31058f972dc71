#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/TextLayout.h"
#include "platform/engine/ui/TextStyle.h"

struct _TTF_Font;
struct hb_font_t;

// Shapes and draws interface text: splits it into runs by script and direction (bidi levels
// from libfribidi), picks a Debian font per script, shapes each run with HarfBuzz, wraps on word
// opportunities of the Unicode line-breaking rules (ICU; LineBreakRules on the web), takes a
// character its script's font lacks from the first fallback font that has it, and draws the runs
// in visual order with SDL2_ttf. Pictures are cached by text and style, so an unchanged label costs a lookup.
class TextRasterizer {
public:
    static constexpr const char* DEFAULT_FONT_FOLDER = "/usr/share/fonts";
    static constexpr std::size_t MAX_CACHED_PICTURES = 512;
    // Tried in order for a character its script's font does not draw.
    static constexpr const char* FALLBACK_FONTS[] = {"NotoSans-Regular.ttf",
                                                     "DejaVuSans.ttf",
                                                     "NotoSansSymbols-Regular.ttf",
                                                     "NotoSansSymbols2-Regular.ttf",
                                                     "NotoSansArabic-Regular.ttf",
                                                     "NotoSansDevanagari-Regular.ttf",
                                                     "NotoSansThai-Regular.ttf",
                                                     "DroidSansFallbackFull.ttf",
                                                     "NanumGothic.ttf",
                                                     "NotoSansCJK-Regular.ttc"};

    TextRasterizer();
    explicit TextRasterizer(std::filesystem::path fontFolder);
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;
    // A moved-from rasterizer opens no fonts: its layouts fail.
    TextRasterizer(TextRasterizer&&) noexcept = default;
    TextRasterizer& operator=(TextRasterizer&&) noexcept = default;
    ~TextRasterizer() = default;

    const std::filesystem::path& FontFolder() const { return _fontFolder; }
    // Looks fonts up under another folder from now on; drops what was cached.
    void SetFontFolder(std::filesystem::path folder);

    TextLayout Layout(const std::string& utf8, const TextStyle& style);
    RgbaImage Render(const TextLayout& layout, const TextStyle& style);
    // The drawn text, shared while text and style stay the same; null when nothing shows.
    std::shared_ptr<const Texture> RenderCached(const std::string& utf8, const TextStyle& style);
    std::size_t CachedPictureCount() const { return _cache.size(); }
    void ClearCache() { _cache.clear(); }

    static TextScript ScriptOf(char32_t codePoint);
    // Whether the first strong character of the text is right-to-left (Arabic, Hebrew).
    static bool StartsRightToLeft(const std::string& utf8);

private:
    // One start of the font library, ended when its last holder goes: every open font holds it, so
    // no font is closed after the library quits, whatever order the rasterizer's members go in.
    class FontLibrary {
    public:
        FontLibrary();
        FontLibrary(const FontLibrary&) = delete;
        FontLibrary& operator=(const FontLibrary&) = delete;
        ~FontLibrary();
        bool IsReady() const { return _ready; }

    private:
        bool _ready = false;
    };
    struct CloseFont {
        void operator()(_TTF_Font* font) const;
    };
    struct DestroyShaper {
        void operator()(hb_font_t* font) const;
    };
    // A font opened at one size for drawing and for shaping; empty when the file would not open.
    struct FontHandle {
        std::shared_ptr<const FontLibrary> library;  // first, so it goes after the font
        std::unique_ptr<_TTF_Font, CloseFont> ttf;
        std::unique_ptr<hb_font_t, DestroyShaper> shaper;
    };
    class ShapedParagraph;

    // Paths found under the font folder, null where none is; they stay put until the folder changes.
    const std::string* FontFileFor(TextScript script);
    const std::string* FindFontFile(const std::string& fileName);
    FontHandle* Font(const std::string& file, int pixelSize);
    bool ShapeRun(TextRun& run, const std::u32string& text, int pixelSize);
    // The font of every code point: its script's, or the first fallback that draws it; counts the
    // characters no font draws into `missing`.
    std::vector<const std::string*> FontFilesFor(const std::u32string& text, const std::vector<TextScript>& scripts,
                                                 int pixelSize, int& missing);

    std::shared_ptr<const FontLibrary> _library;
    std::filesystem::path _fontFolder;
    std::map<std::string, std::string> _filesByName;  // file name to path, found once per folder
    bool _indexed = false;
    std::map<std::pair<std::string, int>, FontHandle> _fonts;
    std::set<std::string> _reportedMissing;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> _cache;
};

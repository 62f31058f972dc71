/*
 * Checks TextRasterizer from layout to pixels. Layout splits a string into lines, the lines into
 * runs of one script and font, and the runs into placed glyphs; Render draws such a layout, and
 * RenderCached goes from string to picture and shares the result. The helpers search a layout or
 * put its runs back into reading order, because runs are stored in the order they are drawn.
 * Further tests cover wrapping, fallback fonts, font errors and moves, and the last one compares a
 * drawn sample with a stored picture.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ui/TextRasterizer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// The stored reference picture shows exactly this text, so a change here calls for a new picture.
const char* const ELEVEN_SCRIPTS = "Hello Привет Γειά\nمرحبا שלום नमस्ते\nสวัสดี 你好 こんにちは 안녕하세요";

// Gives the first run of the script in line order, or null if there is none. The pointer leads
// into the layout, which has to outlive it; a temporary layout must not be passed.
const TextRun* RunOf(const TextLayout& layout, TextScript script) {
    for (const auto& line : layout.lines) {
        for (const auto& run : line.runs) {
            if (run.script == script) return &run;
        }
    }
    return nullptr;
}

// A cluster is the index of the code point a glyph came from. The first glyph that carries it
// decides, and -1 means that none does, as can happen when letters merge into one glyph.
float XOfCluster(const TextLayout& layout, int cluster) {
    for (const auto& line : layout.lines) {
        for (const auto& run : line.runs) {
            for (const auto& glyph : run.glyphs) {
                if (glyph.cluster == cluster) return glyph.x;
            }
        }
    }
    return -1.0f;
}

// The line's text in logical order, whatever order its runs are drawn in.
std::string LogicalText(const TextLine& line) {
    // Pointers are sorted so that the layout itself keeps its drawing order. In "abc שלום 123" the
    // number is drawn left of the Hebrew word but comes later in the text, and firstCodePoint
    // restores that.
    std::vector<const TextRun*> runs;
    for (const TextRun& run : line.runs)
        runs.push_back(&run);
    std::sort(runs.begin(), runs.end(), [](const TextRun* a, const TextRun* b) { return a->firstCodePoint < b->firstCodePoint; });
    std::string text;
    for (const TextRun* run : runs)
        text += run->utf8;
    return text;
}

TEST(TextTest, RightToLeftRunsAreShapedAndPlacedInVisualOrder) {
    TextRasterizer text;
    TextStyle style;
    style.pixelSize = 24;
    TextLayout arabic = text.Layout("مرحبا", style);
    const TextRun* run = RunOf(arabic, TextScript::Arabic);
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->rightToLeft);
    auto first = std::find_if(run->glyphs.begin(), run->glyphs.end(), [](const ShapedGlyph& g) { return g.cluster == 0; });
    ASSERT_NE(first, run->glyphs.end());
    for (const auto& glyph : run->glyphs)
        EXPECT_LE(glyph.x, first->x);  // first letter drawn right-most

    // "abc שלום 123": code points a=0, ש=4, ם=7, 1=9.
    TextLayout mixed = text.Layout("abc שלום 123", style);
    ASSERT_EQ(mixed.lines.size(), 1u);
    // Digits after Hebrew belong to its right-to-left stretch, so from left to right the order is
    // abc, 123, then the Hebrew word with its last letter ם before its first, ש.
    EXPECT_LT(XOfCluster(mixed, 0), XOfCluster(mixed, 9));
    EXPECT_LT(XOfCluster(mixed, 9), XOfCluster(mixed, 7));
    EXPECT_LT(XOfCluster(mixed, 7), XOfCluster(mixed, 4));

    TextLayout devanagari = text.Layout("क्षत्रिय", style);
    const TextRun* conjuncts = RunOf(devanagari, TextScript::Devanagari);
    ASSERT_NE(conjuncts, nullptr);
    // Conjunct consonants merge when shaped, so these eight code points must come out as fewer
    // glyphs. An equal count would mean that the letters were drawn one by one.
    EXPECT_LT(conjuncts->glyphs.size(), static_cast<std::size_t>(conjuncts->codePointCount));
}

TEST(TextTest, WrapsOnWordsAndAnywhereInCjk) {
    TextRasterizer text;
    TextStyle style;
    style.pixelSize = 20;
    style.wrapWidth = 120;
    TextLayout words = text.Layout("one two three four five six", style);
    EXPECT_GT(words.lines.size(), 1u);
    for (const auto& line : words.lines)
        EXPECT_LE(line.width, 120.0f);
    // There is no space in this text, so more than one line shows that breaks between the
    // characters themselves are taken.
    TextLayout cjk = text.Layout("你好世界你好世界你好世界你好世界", style);
    EXPECT_GT(cjk.lines.size(), 1u);
    for (const auto& line : cjk.lines)
        EXPECT_LE(line.width, 120.0f);
}

// Each line ends at the last place it may break where it still fits, measured as the line alone
// is shaped: kerning across a break after a dash ("—To"), Arabic letters joined, marks on letters.
TEST(TextTest, WrappedLinesEndAtTheLastBreakThatFitsInEveryScript) {
    struct Case {
        const char* text;
        int pixelSize;
        int wrapWidth;
        std::vector<std::string> lines;
    };
    const char* const doll = "The doll tries on a straw hat, a sparkly blue dress and ballet shoes.";
    // Spaces at a break are dropped, while a tab or several spaces inside a line are kept. A dash
    // or hyphen stays at the end of its line, a newline always starts a new one, and a word wider
    // than the limit gets a line to itself instead of being cut.
    const Case cases[] = {
        {doll, 24, 120, {"The doll", "tries on a", "straw hat,", "a sparkly", "blue dress", "and ballet", "shoes."}},
        {doll, 24, 333, {"The doll tries on a straw hat,", "a sparkly blue dress and", "ballet shoes."}},
        {doll, 13, 150, {"The doll tries on a straw", "hat, a sparkly blue dress", "and ballet shoes."}},
        {"AVAVAV To\u2014To Ty We\u2014Yo, fly-by-night",
         24,
         100,
         {"AVAVAV", "To\u2014To", "Ty We\u2014", "Yo, fly-", "by-night"}},
        {"مرحبا بك في عالم الأزياء، اختاري فستانا جميلا", 24, 150, {"مرحبا بك في", "عالم الأزياء،", "اختاري فستانا", "جميلا"}},
        {"abc שלום 123 עולם def 4567 גדול", 24, 160, {"abc שלום 123", "עולם def 4567", "גדול"}},
        {"ดูวิดีโอเพื่อปลดล็อกชุดนี้ให้ตุ๊กตาของคุณได้เลย", 24, 200, {"ดูวิดีโอเพื่อปลดล็อก", "ชุดนี้ให้ตุ๊กตาของคุณ", "ได้เลย"}},
        {"ビデオを見てこのアイテムをひらきますか？", 24, 150, {"ビデオを見て", "このアイテム", "をひらきます", "か？"}},
        {"e\u0301te\u0301 cafe\u0301 na\u0308i\u0308ve a\u0300\u0301\u0302 e\u0301te\u0301",
         24,
         120,
         {"e\u0301te\u0301 cafe\u0301", "na\u0308i\u0308ve a\u0300\u0301\u0302", "e\u0301te\u0301"}},
        {"Supercalifragilistic ok", 24, 50, {"Supercalifragilistic", "ok"}},
        {"Tab\there  and   many    spaces\nnext paragraph here",
         24,
         160,
         {"Tab\there", "and   many", "spaces", "next", "paragraph", "here"}},
    };
    TextRasterizer text;
    for (const Case& sample : cases) {
        TextStyle style;
        style.pixelSize = sample.pixelSize;
        style.wrapWidth = sample.wrapWidth;
        TextLayout layout = text.Layout(sample.text, style);
        std::vector<std::string> lines;
        for (const TextLine& line : layout.lines)
            lines.push_back(LogicalText(line));
        // Whole lists are compared, so a missing or extra line fails as well as a wrong break.
        EXPECT_EQ(lines, sample.lines) << sample.text << " at " << sample.wrapWidth << " px";
    }
}

// A wrapped line keeps the glyphs the same text has alone, where a kerning pair or joined letters
// span the place it was cut from its neighbours.
TEST(TextTest, AWrappedLineIsPlacedAsTheSameTextAlone) {
    TextRasterizer text;
    TextStyle wrapped;
    wrapped.pixelSize = 37;
    wrapped.wrapWidth = 100;
    TextStyle alone = wrapped;
    // A wrap width of 0 turns wrapping off, so each line's text comes back as a single line to
    // compare with.
    alone.wrapWidth = 0;
    for (const char* sample : {"We\u2014To\u2014Ty\u2014Yo\u2014AVA", "مرحبا بك في عالم الأزياء، اختاري فستانا"}) {
        TextLayout layout = text.Layout(sample, wrapped);
        // At least three lines are needed so that one of them is cut from neighbours on both
        // sides.
        ASSERT_GT(layout.lines.size(), 2u) << sample;
        for (const TextLine& line : layout.lines) {
            std::string lineText = LogicalText(line);
            TextLayout single = text.Layout(lineText, alone);
            ASSERT_EQ(single.lines.size(), 1u) << lineText;
            ASSERT_EQ(single.lines[0].runs.size(), line.runs.size()) << lineText;
            EXPECT_EQ(single.lines[0].width, line.width) << lineText;
            float shift = line.runs.front().x - single.lines[0].runs.front().x;  // right-to-left lines start at the right
            for (std::size_t r = 0; r < line.runs.size(); ++r) {
                const TextRun& run = line.runs[r];
                const TextRun& reference = single.lines[0].runs[r];
                ASSERT_EQ(run.glyphs.size(), reference.glyphs.size()) << lineText;
                for (std::size_t g = 0; g < run.glyphs.size(); ++g) {
                    // Compared without tolerance: once the whole line's shift is taken out, each
                    // glyph must stand exactly where it stands alone. Kerning left over from a
                    // neighbour across the break would move it.
                    EXPECT_EQ(run.glyphs[g].x, reference.glyphs[g].x + shift) << lineText << ", glyph " << g;
                }
            }
        }
    }
}

// The drawn line ends where its layout measured it: small sizes once drew wider (each glyph's
// advance rounded up when drawn), so a wrapped line lost its last letters at the picture's edge.
TEST(TextTest, ADrawnLineEndsWhereItWasMeasured) {
    TextRasterizer text;
    const char* const sentence =
        "Sie k\u00f6nnen Werbung erlauben, die nach der Nutzung dieses Ger\u00e4ts ausgew\u00e4hlt wird, oder nur "
        "gew\u00f6hnliche.";
    for (int pixelSize : {9, 14, 20, 28}) {
        TextStyle style;
        style.pixelSize = pixelSize;
        style.wrapWidth = 4000;  // wide enough for one line, and room to draw past it
        TextLayout layout = text.Layout(sentence, style);
        ASSERT_EQ(layout.lines.size(), 1u);
        RgbaImage image = text.Render(layout, style);
        ASSERT_FALSE(image.IsEmpty());
        // Starting at -1 makes a blank picture fail the lower bound below.
        int rightmostInk = -1;
        for (int y = 0; y < image.height; ++y) {
            // Each row is scanned from the right and only as far as the best column so far.
            // Storing x also ends the row, since the next x is no longer greater.
            for (int x = image.width - 1; x > rightmostInk; --x) {
                // Pixels are four bytes with alpha last and rows follow each other without
                // padding: in a picture 100 wide, the alpha of x = 5, y = 2 is byte (2 * 100 + 5)
                // * 4 + 3 = 823.
                if (image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] != 0) {
                    rightmostInk = x;
                }
            }
        }
        // For a measured width of 100.4 the last inked column may lie between 97 and 102. The
        // slack takes up rounding and the empty margin beside the last glyph.
        EXPECT_LE(rightmostInk, static_cast<int>(std::ceil(layout.lines[0].width)) + 1) << pixelSize << " px";
        EXPECT_GE(rightmostInk, static_cast<int>(layout.lines[0].width) - 3) << pixelSize << " px";
    }
}

TEST(TextTest, ThaiWrapsBetweenWordsWithoutSpacesAndJapaneseKeepsItsClosingMarks) {
    TextRasterizer text;
    TextStyle style;
    style.pixelSize = 24;
    style.wrapWidth = 200;
    // One Thai sentence with no space in it: only a dictionary finds its word boundaries.
    const std::string thai = "ดูวิดีโอเพื่อปลดล็อกชุดนี้ให้ตุ๊กตาของคุณได้เลย";
    TextLayout wrapped = text.Layout(thai, style);
    ASSERT_GT(wrapped.lines.size(), 1u);
    std::string joined;
    for (const auto& line : wrapped.lines) {
        EXPECT_LE(line.width, 200.0f);
        // Joining runs in drawing order is enough here because Thai runs from left to right, and
        // no space is there to be dropped at a break.
        for (const auto& run : line.runs)
            joined += run.utf8;
    }
    EXPECT_EQ(joined, thai);  // nothing lost or doubled at the breaks

    // A full-width question mark never starts a line, and no line is left with it alone.
    style.wrapWidth = 150;
    TextLayout japanese = text.Layout("ビデオを見てこのアイテムをひらきますか？", style);
    ASSERT_GT(japanese.lines.size(), 1u);
    for (const auto& line : japanese.lines) {
        ASSERT_FALSE(line.runs.empty());
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix. A line holding nothing but the mark would fail it too.
        EXPECT_NE(line.runs.front().utf8.rfind("？", 0), 0u) << line.runs.front().utf8;
    }
}

TEST(TextTest, ACharacterItsScriptFontLacksComesFromAFallbackFont) {
    TextRasterizer text;
    TextStyle style;
    style.pixelSize = 24;
    for (const char* sample : {"انتظر…", "「ドレス」…", "“Orbel”…", "บันทึก…", "★ ♥"}) {
        TextLayout layout = text.Layout(sample, style);
        // failed and missingGlyphs are separate results: a layout can succeed and still lack
        // glyphs, so both are checked.
        EXPECT_FALSE(layout.failed) << sample;
        EXPECT_EQ(layout.missingGlyphs, 0) << sample;
    }
    // The ellipsis after Arabic letters is drawn, but not with the Arabic font, which has none.
    TextLayout arabic = text.Layout("انتظر…", style);
    bool ellipsisRun = false;
    for (const auto& line : arabic.lines) {
        for (const auto& run : line.runs) {
            // The ellipsis has to form a run of its own, because a run names one font file.
            // Looking for that run and then at its font shows that the fallback was used.
            ellipsisRun = ellipsisRun || (run.utf8 == "…" && run.fontFile.find("Arabic") == std::string::npos);
        }
    }
    EXPECT_TRUE(ellipsisRun);
    // A character no installed font has is counted, not hidden.
    EXPECT_GT(text.Layout("\U0010FFFD", style).missingGlyphs, 0);
}

TEST(TextTest, RightToLeftParagraphsStartAtTheRight) {
    TextRasterizer text;
    TextStyle style;
    style.pixelSize = 24;
    style.wrapWidth = 400;
    style.align = TextHorizontalAlign::Left;
    TextLayout arabic = text.Layout("مرحبا\nHello", style);
    ASSERT_EQ(arabic.lines.size(), 2u);
    // Left means the starting side here, so the Arabic paragraph ends flush with the wrap width of
    // 400. The last run in drawing order is the right-most one, and its x plus its width is the
    // line's right edge.
    EXPECT_NEAR(arabic.lines[0].runs.back().x + arabic.lines[0].runs.back().width, 400.0f, 1.0f);
    EXPECT_NEAR(arabic.lines[1].runs.front().x, 0.0f, 0.5f);  // the English paragraph still starts at the left
    // The first letter with a direction decides. Digits and spaces have none that counts, so "123
    // " is passed over and the Arabic letter settles it, while "Hi" settles the other case.
    EXPECT_TRUE(TextRasterizer::StartsRightToLeft("123 مرحبا"));
    EXPECT_FALSE(TextRasterizer::StartsRightToLeft("Hi مرحبا"));
}

TEST(TextTest, AMissingFontIsOneErrorAndNoPicture) {
    // The capture is in place before the rasterizer exists, so an error is counted whether it
    // comes from construction or from drawing. Two different texts are tried to show that the
    // failure is not logged again for each one.
    dressup_test::LogCapture log;
    TextRasterizer text("/nonexistent-font-folder");
    TextStyle style;
    EXPECT_EQ(text.RenderCached("Hello", style), nullptr);
    EXPECT_EQ(text.RenderCached("Hello again", style), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(TextTest, AFileThatIsNoFontIsOneErrorNamingIt) {
    TempDir folder;
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the rasterizer looks into the folder.
    std::ofstream(folder.Path() / "NotoSans-Regular.ttf") << "not a font";
    dressup_test::LogCapture log;
    TextRasterizer text(folder.Path());
    TextStyle style;
    EXPECT_TRUE(text.Layout("Hello", style).failed);
    EXPECT_EQ(text.RenderCached("Hello again", style), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("NotoSans-Regular.ttf"), std::string::npos) << log.Errors()[0];
}

// Fonts go with their rasterizer, open or not, and each closes once: a move hands them over.
TEST(TextTest, AMovedRasterizerDrawsWithTheFontsItWasGiven) {
    TextStyle style;
    TextRasterizer first;
    // Drawing before the move matters: it makes the rasterizer open a font, so the move has an
    // open font to hand over.
    ASSERT_NE(first.RenderCached("Hello", style), nullptr);
    TextRasterizer second(std::move(first));
    TextRasterizer third;
    ASSERT_NE(third.RenderCached("مرحبا", style), nullptr);
    third = std::move(second);  // its Arabic font closes here
    // This text has not been drawn before, so it cannot come from a cached picture and needs the
    // fonts that were handed over twice.
    EXPECT_NE(third.RenderCached("Hello again", style), nullptr);
    dressup_test::LogCapture log;
    EXPECT_TRUE(first.Layout("Hello", style).failed);  // NOLINT(bugprone-use-after-move): opens nothing, breaks nothing
}

TEST(TextTest, CachedPicturesAreSharedWhileTextAndStyleStay) {
    TextRasterizer text;
    TextStyle style;
    auto first = text.RenderCached("Label", style);
    ASSERT_NE(first, nullptr);
    // The pointers are compared, not the pixels: the same text and style must give the very same
    // picture. The style counts too, so the same word in red gives another one.
    EXPECT_EQ(text.RenderCached("Label", style), first);
    style.color = Color::Red();
    EXPECT_NE(text.RenderCached("Label", style), first);
}

// Regenerate with DRESSUP_UPDATE_REFERENCE=1 after a deliberate change of how text looks.
TEST(TextTest, ElevenScriptsMatchTheReferencePicture) {
    TextRasterizer text;
    TextStyle style;
    style.pixelSize = 28;
    style.color = Color::Black();
    RgbaImage image = text.Render(text.Layout(ELEVEN_SCRIPTS, style), style);
    ASSERT_FALSE(image.IsEmpty());
    std::string path = std::string(DRESSUP_SOURCE_DIR) + "/tests/engine/ui/reference/eleven_scripts.png";
    // Nothing but the exact value 1 rewrites the picture. The test then goes on to load and
    // compare the file it has just written.
    if (const char* update = std::getenv("DRESSUP_UPDATE_REFERENCE"); update != nullptr && std::string(update) == "1") {
        // The surface uses the image's pixels in place without copying them, so the image has to
        // live until the surface is freed.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                                  image.width * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << "no reference picture at " << path;
    // Converting gives the same byte order as the drawn image whatever format the PNG loads in, so
    // alpha is byte 3 on both sides.
    SDL_Surface* reference = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // The loops below run over the drawn image's size and index the reference with it, so the
    // sizes must match first.
    ASSERT_EQ(reference->w, image.width);
    ASSERT_EQ(reference->h, image.height);
    long long difference = 0;
    int differing = 0;
    for (int y = 0; y < image.height; ++y) {
        // SDL may pad its rows, so the reference is stepped by its pitch, while the drawn image is
        // indexed by width alone.
        const auto* row = static_cast<const std::uint8_t*>(reference->pixels) + y * reference->pitch;
        for (int x = 0; x < image.width; ++x) {
            int alphaDelta = std::abs(row[x * 4 + 3] - image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3]);
            difference += alphaDelta;
            // Small differences at soft edges are tolerated: alpha 200 against 220 adds 20 to the
            // total but is not counted, while 200 against 240 is.
            differing += alphaDelta > 32 ? 1 : 0;
        }
    }
    SDL_FreeSurface(reference);
    // Fewer than one pixel in 200 may differ: in a picture of 400 x 100, that is at most 199. The
    // summed difference appears in the message but does not decide the result.
    EXPECT_LT(differing, image.width * image.height / 200) << "total difference " << difference;
}

}  // namespace

#pragma once
#include <string>
#include <vector>

enum class TextScript { Common, Latin, Cyrillic, Greek, Arabic, Hebrew, Devanagari, Thai, Han, Hiragana, Katakana, Hangul };

// One glyph as shaped: which code point of the whole text it came from and where it sits.
struct ShapedGlyph {
    int cluster = 0;  // index of the first code point it draws, in the whole text
    float x = 0.0f;   // left edge of its advance, pixels from the line's left
};

// A stretch of one script and one direction, drawn with one font.
struct TextRun {
    std::string utf8;
    TextScript script = TextScript::Latin;
    bool rightToLeft = false;
    int firstCodePoint = 0;
    int codePointCount = 0;
    std::string fontFile;
    float x = 0.0f;  // pixels from the image's left, after alignment
    float width = 0.0f;
    std::vector<ShapedGlyph> glyphs;  // in visual order, left to right
};

// Runs in visual order, left to right.
struct TextLine {
    std::vector<TextRun> runs;
    float width = 0.0f;
    float baseline = 0.0f;     // pixels from the image's top
    bool rightToLeft = false;  // of its paragraph: aligned from the right
};

// Where every run of a text goes, in pixels; empty when a font was missing.
struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;
    int height = 0;
    bool failed = false;
    int missingGlyphs = 0;  // characters no font could draw
};

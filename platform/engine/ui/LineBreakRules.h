#pragma once
#include <string_view>
#include <vector>

// Where a line of interface text may break, by the parts of the Unicode line-breaking rules that
// the game's languages use, without ICU (the web build carries no ICU: its data alone is larger
// than the whole game). Breaks after spaces but not before closing punctuation or after opening
// punctuation, after hyphens and dashes, between ideographs, kana and Hangul syllables but not
// before small kana or closing marks, never around no-break spaces or inside a combining
// sequence. Thai, which needs a dictionary, breaks only at its spaces.
class LineBreakRules {
public:
    // allowed[i]: a line may start at code point i; [0] and [size] are always true, as ICU's are.
    static std::vector<bool> Opportunities(std::u32string_view paragraph);
};

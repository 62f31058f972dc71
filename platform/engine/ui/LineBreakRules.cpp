#include "platform/engine/ui/LineBreakRules.h"

#include <algorithm>
#include <iterator>

namespace {

// The line-breaking classes the rules below tell apart, each standing for the Unicode classes
// named beside it.
enum class Kind {
    Space,        // SP
    Glue,         // GL, WJ: no break on either side
    Open,         // OP: no break after, even across spaces
    Quote,        // QU: no break on either side, but spaces around it break as anywhere
    Close,        // CL, CP, EX, IS: no break before, even after spaces
    NonStarter,   // NS, IN, CJ: no break before, but after spaces
    BreakAfter,   // BA, ZW
    Hyphen,       // HY: break after, but not inside a number range
    Dash,         // B2: break on both sides
    Ideographic,  // ID, H2, H3, JL: break on both sides
    Combining,    // CM, ZWJ, JV, JT: belongs to the character before it
    Digit,        // NU
    Slash,        // SY: break after, but not before a number
    Other,        // AL, SA and the rest
};

struct Range {
    char32_t first;
    char32_t last;
};

constexpr Range COMBINING[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5},
    {0x05C7, 0x05C7}, {0x0610, 0x061A},   {0x064B, 0x065F},   {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4},
    {0x06E7, 0x06E8}, {0x06EA, 0x06ED},   {0x0900, 0x0903},   {0x093A, 0x093C}, {0x093E, 0x094F}, {0x0951, 0x0957},
    {0x0962, 0x0963}, {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E}, {0x1160, 0x11FF}, {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF}, {0x200C, 0x200D},   {0x20D0, 0x20FF},   {0x302A, 0x302F}, {0x3099, 0x309A}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0100, 0xE01EF},
};

constexpr Range IDEOGRAPHIC[] = {
    {0x1100, 0x115F}, {0x2E80, 0x2FFF}, {0x3003, 0x3004}, {0x3006, 0x3007},   {0x3012, 0x3013},   {0x3020, 0x3029},
    {0x3030, 0x303A}, {0x303D, 0x303F}, {0x3040, 0x309F}, {0x30A0, 0x30FF},   {0x3100, 0x31EF},   {0x31F0, 0x31FF},
    {0x3200, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F}, {0xFF01, 0xFF60}, {0xFFE0, 0xFFE6}, {0x1F000, 0x1FAFF}, {0x20000, 0x3FFFD},
};

// Closing punctuation, ASCII and wide (several of the wide ones inside the ideographic ranges).
constexpr std::u32string_view CLOSE =
    U")]},.:;!?\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301B\u301E\u301F"
    U"\uFE50\uFE52\uFE5A\uFE5C\uFE5E\uFF01\uFF09\uFF0C\uFF0E\uFF1F\uFF3D\uFF5D\uFF60\uFF61"
    U"\uFF63\uFF64";
// Characters that continue what is before them: ellipses, iteration and prolonged-sound marks,
// small kana.
constexpr std::u32string_view NON_STARTER =
    U"\u2026\u2025\u203C\u203D\u2047\u2048\u2049\u3005\u303B\u303C\u309B\u309C\u309D\u309E"
    U"\u30A0\u30FB\u30FC\u30FD\u30FE\uFF1A\uFF1B\uFF65\uFF70\uFF9E\uFF9F"
    U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096\u30A1\u30A3\u30A5"
    U"\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u31F0\u31F1\u31F2\u31F3\u31F4\u31F5"
    U"\u31F6\u31F7\u31F8\u31F9\u31FA\u31FB\u31FC\u31FD\u31FE\u31FF\uFF67\uFF68\uFF69\uFF6A\uFF6B"
    U"\uFF6C\uFF6D\uFF6E\uFF6F";
constexpr std::u32string_view OPEN =
    U"([{\u00A1\u00BF\u201A\u201E\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A\u301D"
    U"\uFE59\uFE5B\uFE5D\uFF08\uFF3B\uFF5B\uFF5F\uFF62";
constexpr std::u32string_view QUOTE = U"\"'\u00AB\u00BB\u2018\u2019\u201B\u201C\u201D\u201F\u2039\u203A";
constexpr std::u32string_view GLUE = U"\u00A0\u034F\u2007\u2011\u202F\u2060\uFEFF\u0F0C";
constexpr std::u32string_view BREAK_AFTER =
    U"\t\u00AD\u058A\u0964\u0965\u0E5A\u0E5B\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2008"
    U"\u2009\u200A\u200B\u2010\u2012\u2013\u205F";

bool InRanges(char32_t c, const Range* begin, const Range* end) {
    const Range* found = std::upper_bound(begin, end, c, [](char32_t value, const Range& range) { return value < range.first; });
    return found != begin && c <= std::prev(found)->last;
}

bool Contains(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

Kind KindOf(char32_t c) {
    if (c == U' ' || c == 0x3000) return Kind::Space;
    if (c == U'-') return Kind::Hyphen;
    if (c == U'/') return Kind::Slash;
    if (c == 0x2014) return Kind::Dash;
    if (c >= U'0' && c <= U'9') return Kind::Digit;
    if (Contains(GLUE, c)) return Kind::Glue;
    if (Contains(CLOSE, c)) return Kind::Close;
    if (Contains(NON_STARTER, c)) return Kind::NonStarter;
    if (Contains(OPEN, c)) return Kind::Open;
    if (Contains(QUOTE, c)) return Kind::Quote;
    if (Contains(BREAK_AFTER, c)) return Kind::BreakAfter;
    if (InRanges(c, std::begin(COMBINING), std::end(COMBINING))) return Kind::Combining;
    if (InRanges(c, std::begin(IDEOGRAPHIC), std::end(IDEOGRAPHIC))) return Kind::Ideographic;
    return Kind::Other;
}

// Whether a line may start at `at`, given the paragraph and the kinds of its characters.
bool MayBreakBefore(std::u32string_view text, const std::vector<Kind>& kinds, std::size_t at) {
    Kind next = kinds[at];
    std::size_t before = at - 1;
    if (next == Kind::Space || next == Kind::Glue || kinds[before] == Kind::Glue) return false;
    if (kinds[before] == Kind::Space) {
        // After spaces: a break, unless what follows closes or what came before the spaces opens.
        while (before > 0 && kinds[before] == Kind::Space)
            --before;
        return next != Kind::Close && kinds[before] != Kind::Open;
    }
    if (next == Kind::Combining || next == Kind::Close || next == Kind::NonStarter || next == Kind::Quote ||
        next == Kind::Hyphen || next == Kind::BreakAfter || next == Kind::Slash) {
        return false;
    }
    // A combining sequence takes the kind of its base character.
    while (before > 0 && kinds[before] == Kind::Combining)
        --before;
    Kind previous = kinds[before];
    switch (previous) {
        case Kind::Open:
        case Kind::Quote: return false;
        case Kind::BreakAfter: return true;
        // A hyphen that starts a word ("-5", "-ish") stays with it.
        case Kind::Hyphen: return next != Kind::Digit && before > 0 && kinds[before - 1] != Kind::Space;
        case Kind::Slash: return next != Kind::Digit;
        case Kind::Dash: return next != Kind::Dash;
        // ASCII closers and stops hold on to the word after them ("a.b", "(a)b"), not to an
        // ideograph; the wide ones of East Asian text hold on to nothing.
        case Kind::Close: return text[before] >= 0x80 || next == Kind::Ideographic;
        case Kind::NonStarter: return true;
        default: break;
    }
    if (next == Kind::Dash || previous == Kind::Ideographic || next == Kind::Ideographic) return true;
    // A wide opening bracket may start a line after a word; "(" does not.
    return next == Kind::Open && text[at] >= 0x80;
}

}  // namespace

std::vector<bool> LineBreakRules::Opportunities(std::u32string_view paragraph) {
    std::vector<bool> allowed(paragraph.size() + 1, false);
    allowed.front() = true;
    allowed.back() = true;
    std::vector<Kind> kinds;
    kinds.reserve(paragraph.size());
    for (char32_t c : paragraph)
        kinds.push_back(KindOf(c));
    for (std::size_t at = 1; at < paragraph.size(); ++at) {
        allowed[at] = MayBreakBefore(paragraph, kinds, at);
    }
    return allowed;
}

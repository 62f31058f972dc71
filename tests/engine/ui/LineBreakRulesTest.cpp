/*
 * Compares the places where LineBreakRules lets a line start with a hand-written table and with
 * ICU's own line breaker. Both sides give one flag per code point plus one for the end, and Marked
 * turns the flags into text with bars, so a failure can be read directly. The second test runs
 * over the localization files, paragraph by paragraph, and leaves out Thai.
 */
#include "platform/engine/ui/LineBreakRules.h"

#include <gtest/gtest.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace {

std::u32string Utf32(const std::string& utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    // Sized by code points, not UTF-16 units, so an index into the result matches an index into
    // the flags. There is no room for a terminator, which ICU reports as a warning and not as an
    // error.
    std::u32string out(static_cast<std::size_t>(text.countChar32()), U'\0');
    UErrorCode status = U_ZERO_ERROR;
    text.toUTF32(reinterpret_cast<UChar32*>(out.data()), static_cast<int32_t>(out.size()), status);
    return out;
}

// The text with a '|' at every place a line may start, ends left out.
std::string Marked(const std::u32string& text, const std::vector<bool>& allowed) {
    icu::UnicodeString out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Index 0 is skipped and the loop stops before the last flag, so what either side says
        // about the ends has no part in the comparison.
        if (i > 0 && allowed[i]) out.append(static_cast<UChar32>(U'|'));
        out.append(static_cast<UChar32>(text[i]));
    }
    std::string utf8;
    return out.toUTF8String(utf8);
}

std::vector<bool> IcuOpportunities(const std::u32string& paragraph) {
    std::vector<bool> allowed(paragraph.size() + 1, false);
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(paragraph.data()), static_cast<int32_t>(paragraph.size()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    EXPECT_TRUE(U_SUCCESS(status));
    breaks->setText(text);
    for (int32_t at = breaks->first(); at != icu::BreakIterator::DONE; at = breaks->next()) {
        // ICU reports positions in UTF-16 units, and a character outside the basic plane takes two
        // of them. Counting the code points before the position gives the index: after one such
        // character, position 2 becomes 1.
        allowed[static_cast<std::size_t>(text.countChar32(0, at))] = true;
    }
    return allowed;
}

std::string RulesMarked(const std::string& utf8) {
    std::u32string text = Utf32(utf8);
    return Marked(text, LineBreakRules::Opportunities(text));
}

}  // namespace

TEST(LineBreakRules, BreaksWhereEachLanguageAllows) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Spaces stay with the line before them, so a bar comes after the space and not in front of
    // it.
    const Case cases[] = {
        {"Put it on", "Put |it |on"},
        {"Oups ! L'image", "Oups ! |L'image"},  // no line starts with "!"
        {"a (b) c", "a |(b) |c"},               // nor after an opening bracket
        {"( a", "( a"},
        {"e-mail 10-12 -5", "e-|mail |10-12 |-5"},  // after hyphens, not in numbers
        {"1.5, 2", "1.5, |2"},
        {"„Hallo“ Welt", "„Hallo“ |Welt"},  // German quotes close with “
        {"and/or", "and/|or"},
        {"100\u00A0%", "100\u00A0%"},                              // no-break space glues
        {"画像を保存しました。", "画|像|を|保|存|し|ま|し|た。"},  // no line starts with 。
        {"ギャラリー「写真」。", "ギャ|ラ|リー|「写|真」。"},      // small kana and ー stay
        {"사진이 저장", "사|진|이 |저|장"},
        {"Ab\u0301c d", "Ab\u0301c |d"},  // combining marks stay
        {"नमस्ते दुनिया", "नमस्ते |दुनिया"},
        {"บันทึกรูปภาพ แล้ว", "บันทึกรูปภาพ |แล้ว"},  // Thai: at its spaces only
        {"   ", "   "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RulesMarked(c.text), c.expected) << c.text;
    }
    // The flags number one more than the code points, and the start and the end are both allowed,
    // so empty text still has one entry.
    EXPECT_EQ(LineBreakRules::Opportunities(U""), std::vector<bool>({true}));
    EXPECT_EQ(LineBreakRules::Opportunities(U"a"), std::vector<bool>({true, true}));
}

// The shipped texts break where ICU breaks them (the desktop's rules), in every language the
// reduced rules cover; Thai needs ICU's dictionary and only breaks at its spaces.
TEST(LineBreakRules, ShippedTextsBreakAsIcuBreaksThem) {
    std::filesystem::path folder = std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources/Localization";
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path());
        nlohmann::json terms = nlohmann::json::parse(file).at("terms");
        for (const auto& [key, languages] : terms.items()) {
            for (const auto& [language, value] : languages.items()) {
                if (language == "th" || !value.is_string()) continue;
                std::u32string text = Utf32(value.get<std::string>());
                std::u32string::size_type start = 0;
                while (start <= text.size()) {
                    // Without a further newline find gives npos, and the minimum turns that into
                    // the end of the text. Starting again at end + 1 then ends the loop, while a
                    // trailing newline still yields one empty paragraph.
                    std::u32string::size_type end = std::min(text.find(U'\n', start), text.size());
                    std::u32string paragraph = text.substr(start, end - start);
                    EXPECT_EQ(Marked(paragraph, LineBreakRules::Opportunities(paragraph)),
                              Marked(paragraph, IcuOpportunities(paragraph)))
                        << entry.path().filename().string() << " " << key << " " << language;
                    ++compared;
                    start = end + 1;
                }
            }
        }
    }
    // Without this, a folder with no files or no usable texts would pass with nothing compared.
    EXPECT_GT(compared, 100);
}

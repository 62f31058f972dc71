/*
 * Pins the UTF-8 check and the escaping that makes arbitrary bytes fit for display. The valid and
 * invalid samples sit on either side of the encoding's limits.
 */
#include "platform/json/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf8Test, AcceptsWellFormedText) {
    // U+FFFF and U+10FFFF are the last code points of the three- and four-byte forms. A NUL is
    // valid text, and its sample needs an explicit length.
    const std::vector<std::string> valid = {
        "", "plain", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x91\x97", "\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF", std::string("a\0b", 3),
    };
    for (const std::string& text : valid) {
        EXPECT_TRUE(Utf8::IsValid(text)) << testing::PrintToString(text);
    }
}

TEST(Utf8Test, RejectsMalformedText) {
    const std::vector<std::string> invalid = {
        "\x80",              // stray continuation
        "\xC3",              // truncated
        "\xE2\x82",          // truncated
        "\xC0\xAF",          // overlong '/'
        "\xE0\x80\xAF",      // overlong
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xF5\x80\x80\x80",  // bad lead
        "\xFF",
        "a\xC3(",  // bad continuation
        "\xF0\x9F\x91(",
    };
    for (const std::string& text : invalid) {
        EXPECT_FALSE(Utf8::IsValid(text)) << testing::PrintToString(text);
    }
}

TEST(Utf8Test, PrintableEscapesControlAndIllFormedBytesOnly) {
    EXPECT_EQ(Utf8::Printable("Sc\xC3\xA8ne 1"), "Sc\xC3\xA8ne 1");
    EXPECT_EQ(Utf8::Printable(std::string("a\0b\n\x7F", 5)), "a\\x00b\\x0A\\x7F");
    // Escaping goes byte by byte: the '(' after the broken lead byte survives, and the cut-off
    // sequence becomes two escapes.
    EXPECT_EQ(Utf8::Printable("\xFF\xC3(\xE2\x82"), "\\xFF\\xC3(\\xE2\\x82");
    // The complete character stays and the two trailing bytes are escaped, so the output is valid
    // UTF-8 even when the input is not.
    EXPECT_TRUE(Utf8::IsValid(Utf8::Printable("\xF0\x9F\x91\x97\xF0\x9F")));
}

}  // namespace

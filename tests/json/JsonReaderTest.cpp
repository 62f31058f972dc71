/*
 * Pins what the JSON reader accepts and how it words a refusal. Each parse gives either a value or
 * an error that starts with the source name, and the tests check positions, limits and the
 * escaping of bad bytes in that error. Most limit tests go through ParseSmall, whose tight limits
 * let short literals cross them.
 */
#include "platform/json/JsonReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string SOURCE = "AppConfig/com.tavira.orbel";

// The defaults of 1024 bytes and 4 levels are what the expected messages in the refusal table
// quote, so changing them means changing those texts.
JsonParseResult ParseSmall(std::string_view text, std::size_t maxBytes = 1024, int maxDepth = 4) {
    JsonLimits limits;
    limits.maxBytes = maxBytes;
    limits.maxDepth = maxDepth;
    return JsonReader::Parse(text, SOURCE, limits);
}

TEST(JsonReaderTest, ParsesDocumentAndSkipsLeadingBom) {
    JsonParseResult plain = JsonReader::Parse(R"({"a": [1, "x"], "b": null})", SOURCE);
    // Fatal, because the lines below dereference the value.
    ASSERT_TRUE(plain.Ok()) << plain.error;
    EXPECT_EQ((*plain.value)["a"][1], "x");
    EXPECT_TRUE(plain.error.empty());

    JsonParseResult bom = JsonReader::Parse("\xEF\xBB\xBF{\"a\": 1}", SOURCE);
    ASSERT_TRUE(bom.Ok()) << bom.error;
    EXPECT_EQ((*bom.value)["a"], 1);
}

TEST(JsonReaderTest, SyntaxErrorNamesSourceLineAndColumn) {
    JsonParseResult result = JsonReader::Parse("{\n  \"a\": 1,\n  \"b\" 2\n}", SOURCE);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.error.rfind(SOURCE + ": not valid JSON at line 3, column 7: ", 0), 0u) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    // The JSON library's own exception prefix must not leak into the message.
    EXPECT_EQ(result.error.find("[json.exception"), std::string::npos) << result.error;
}

TEST(JsonReaderTest, ColumnCountsFromAfterTheBom) {
    // After the mark, '[', '1' and ',' take columns 1 to 3 and the unexpected ']' is column 4.
    // Counting the mark's three bytes would give 7.
    JsonParseResult result = JsonReader::Parse("\xEF\xBB\xBF[1,]", SOURCE);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.error.find("at line 1, column 4:"), std::string::npos) << result.error;
}

TEST(JsonReaderTest, UnexpectedEndReportsLastLine) {
    // The last line holds one character, so the end of the text is column 2.
    JsonParseResult result = JsonReader::Parse("{\"a\":\n[1,\n2", SOURCE);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.error.find("at line 3, column 2:"), std::string::npos) << result.error;
}

TEST(JsonReaderTest, RefusesBadInputWithOneLineNamingSource) {
    struct Case {
        std::string name;
        std::string text;
        std::string expected;
    };
    // Texts with a NUL need an explicit length or an appended character, since a plain literal
    // would end at the NUL. The last case is 1025 spaces: it expects the size message, so size is
    // judged before emptiness.
    const std::vector<Case> cases = {
        {"empty", "", "empty text"},
        {"only whitespace", " \n\t ", "empty text"},
        {"only a bom", "\xEF\xBB\xBF", "empty text"},
        {"truncated", "{\"a\": [1, 2", "not valid JSON at line 1"},
        {"trailing garbage", "{} x", "not valid JSON at line 1, column 4"},
        {"invalid utf-8 in string", "[\"a\xFF\"]", "ill-formed UTF-8 byte; last read: '\"a\\xFF'"},
        {"overlong utf-8 in string", "[\"\xC0\xAF\"]", "not valid JSON"},
        {"lone surrogate byte form", "[\"\xED\xA0\x80\"]", "not valid JSON"},
        {"invalid utf-8 outside string", "[1,\xC3]", "not valid JSON"},
        {"number overflow", "[1e999]", "not valid JSON"},
        {"nul byte", std::string("[1,\0 2]", 7), "not valid JSON at line 1, column 4: a NUL byte"},
        {"garbage after a nul", std::string("{\"a\": 1}\n") + '\0' + "garbage", "not valid JSON at line 2, column 1: a NUL byte"},
        {"nul after the document", std::string("[1]\0", 4), "a NUL byte"},
        {"comment", "// hi\n{}", "not valid JSON"},
        {"too deep", "[[[[[1]]]]]", "nesting deeper than 4 levels"},
        {"too deep unclosed", "{\"a\":[[[[", "nesting deeper than 4 levels"},
        {"too large", std::string(1025, ' '), "larger than 1024 bytes"},
    };
    for (const Case& c : cases) {
        JsonParseResult result = ParseSmall(c.text);
        EXPECT_FALSE(result.Ok()) << c.name;
        EXPECT_EQ(result.error.rfind(SOURCE + ": ", 0), 0u) << c.name << ": " << result.error;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.name << ": " << result.error;
        // Bytes from 0x80 up fail this test whether char is signed or not, so the message must
        // show them as escapes such as \xFF.
        bool printable = std::all_of(result.error.begin(), result.error.end(), [](char ch) { return ch >= 0x20 && ch < 0x7F; });
        EXPECT_TRUE(printable) << c.name << ": " << result.error;
    }
}

TEST(JsonReaderTest, DepthLimitIsInclusiveAndIgnoresBracketsInStrings) {
    EXPECT_TRUE(ParseSmall("[[[[1]]]]").Ok());
    EXPECT_TRUE(ParseSmall("[{\"a\":[{}]}]").Ok());
    EXPECT_TRUE(ParseSmall(R"(["[[[[[[", "{{{{{{"])").Ok());
    // An escaped quote does not end the string, so the brackets after it stay inside.
    EXPECT_TRUE(ParseSmall(R"(["\"[[[[[[", "\\", [[[1]]]])").Ok());
    // Here the string is one escaped backslash and ends at the next quote, so the brackets count:
    // one outer level and four inner ones make 5, over the limit of 4.
    EXPECT_FALSE(ParseSmall(R"(["\\", [[[[1]]]]])").Ok());
}

TEST(JsonReaderTest, SizeLimitIsInclusive) {
    EXPECT_TRUE(ParseSmall("[1]", 3).Ok());
    // The fourth byte is mere whitespace, yet it counts.
    EXPECT_FALSE(ParseSmall("[1] ", 3).Ok());
}

TEST(JsonReaderTest, DeepNestingIsRefusedWithoutParsing) {
    // The message must be about depth and not size, so the default byte limit has to admit these 4
    // MiB.
    std::string hostile(4 * 1024 * 1024, '[');
    JsonParseResult result = JsonReader::Parse(hostile, SOURCE);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.error, SOURCE + ": nesting deeper than 32 levels");
}

}  // namespace

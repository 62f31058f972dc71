/*
 * Turns text into a JSON document or a one-line error, running cheap checks before the parser sees
 * the text. Size comes first, then the byte order mark is dropped, and blank text, NUL bytes and
 * deep nesting are refused in that order. What the parser throws is caught and reworded, with the
 * position worked out from the byte offset. Text quoted from the parser goes through
 * Utf8::Printable, which keeps the error on one line.
 */
#include "platform/json/JsonReader.h"

#include "platform/json/Utf8.h"

#include <algorithm>
#include <exception>

namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 1, column 2: reason";
// line and column are worked out from the byte offset instead, so only the reason is kept.
std::string ReasonOf(const std::string& what) {
    std::size_t column = what.find("column ");
    // Searching from "column " finds the colon that ends the position; later ones, as in "last
    // read: ", stay in the reason.
    std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    if (colon == std::string::npos) {
        return what;
    }
    return what.substr(colon + 2);
}

// Other nlohmann errors (a number too large, say) carry only the "[json.exception.x.n] " tag.
std::string WithoutExceptionTag(const std::string& what) {
    // "[json.exception.out_of_range.406] number overflow" becomes "number overflow".
    std::size_t end = what.starts_with("[json.exception.") ? what.find("] ") : std::string::npos;
    return end == std::string::npos ? what : what.substr(end + 2);
}

}  // namespace

JsonParseResult JsonReader::Parse(std::string_view text, std::string_view source, JsonLimits limits) {
    // The limit is inclusive and counts a byte order mark, as that is removed only afterwards.
    if (text.size() > limits.maxBytes) {
        return Fail(source, "larger than " + std::to_string(limits.maxBytes) + " bytes");
    }
    if (text.starts_with(UTF8_BOM)) {
        text.remove_prefix(UTF8_BOM.size());
    }
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return Fail(source, "empty text, expected a JSON value");
    }
    // The parser takes a NUL for the end of the text and would accept whatever follows it.
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return Fail(source, "not valid JSON at " + Position(text, nul) + ": a NUL byte, which JSON text cannot hold");
    }
    if (NestsDeeperThan(text, limits.maxDepth)) {
        return Fail(source, "nesting deeper than " + std::to_string(limits.maxDepth) + " levels");
    }
    // The handlers go from the most derived type to the base; in another order parse_error would
    // be caught as a general exception and lose its position.
    try {
        JsonParseResult result;
        result.value = nlohmann::json::parse(text.begin(), text.end());
        return result;
    } catch (const nlohmann::json::parse_error& error) {
        return Fail(source, DescribeSyntaxError(text, error.byte, error.what()));
    } catch (const nlohmann::json::exception& error) {
        return Fail(source, "not valid JSON: " + Utf8::Printable(WithoutExceptionTag(error.what())));
    } catch (const std::exception& error) {
        return Fail(source, "cannot be parsed: " + Utf8::Printable(error.what()));
    }
}

// With a limit of 2, "[[1]]" passes and "[[[1]]]" stops at the third bracket. Bracket kinds are
// not paired and an unclosed string just ends the scan, as the parser reports both.
bool JsonReader::NestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so the quote in \" does not end the string and
                // brackets after it are not counted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return true;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

JsonParseResult JsonReader::Fail(std::string_view source, const std::string& reason) {
    JsonParseResult result;
    result.error = std::string(source) + ": " + reason;
    return result;
}

// `byte` is nlohmann's 1-based index of the last character it read.
std::string JsonReader::DescribeSyntaxError(std::string_view text, std::size_t byte, const std::string& what) {
    // At the end of the text the parser's count is one past the last byte: for "[1," it is 4,
    // which gives offset 3, and the clamp keeps the offset within the text.
    std::size_t offset = std::min(byte == 0 ? 0 : byte - 1, text.size());
    return "not valid JSON at " + Position(text, offset) + ": " + Utf8::Printable(ReasonOf(what));
}

std::string JsonReader::Position(std::string_view text, std::size_t offset) {
    std::string_view before = text.substr(0, offset);
    std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    std::size_t lastNewline = before.rfind('\n');
    std::size_t column = lastNewline == std::string_view::npos ? offset + 1 : offset - lastNewline;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

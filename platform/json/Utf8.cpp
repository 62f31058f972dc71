/*
 * Checks UTF-8 and makes arbitrary bytes printable for messages. SequenceAt judges one sequence
 * from its lead byte, its second byte and then the rest; IsValid and Printable step through the
 * text by the length it returns, and a length of 0 marks a malformed byte. Bounded cuts the text
 * and leaves the rest to Printable.
 */
#include "platform/json/Utf8.h"

namespace {

// Length of the sequence a lead byte starts, or 0 when it cannot start one.
std::size_t LengthFromLead(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    // Left over are continuation bytes, C0 and C1, which could only start overlong forms, and F5
    // upwards, which lies beyond U+10FFFF.
    return 0;
}

// The allowed range of the second byte narrows for some leads to exclude overlongs and surrogates.
bool SecondByteFits(unsigned char lead, unsigned char second) {
    switch (lead) {
        case 0xE0: return second >= 0xA0 && second <= 0xBF;
        case 0xED: return second >= 0x80 && second <= 0x9F;
        case 0xF0: return second >= 0x90 && second <= 0xBF;
        // After F4, a second byte above 8F would pass U+10FFFF, the last code point.
        case 0xF4: return second >= 0x80 && second <= 0x8F;
        default: return second >= 0x80 && second <= 0xBF;
    }
}

bool IsContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

void AppendHexEscape(std::string& out, unsigned char byte) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    out += {'\\', 'x', HEX[byte >> 4], HEX[byte & 0xF]};
}

}  // namespace

// `at` must be less than the size of the text, as the lead byte is read unchecked. A sequence cut
// off by the end gives 0, so the reads below stay inside the text.
std::size_t Utf8::SequenceAt(std::string_view text, std::size_t at) {
    auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = LengthFromLead(lead);
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    if (length > 1 && !SecondByteFits(lead, static_cast<unsigned char>(text[at + 1]))) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (!IsContinuation(static_cast<unsigned char>(text[at + k]))) {
            return 0;
        }
    }
    return length;
}

bool Utf8::IsValid(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = SequenceAt(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string Utf8::Printable(std::string_view text) {
    std::string printable;
    std::size_t at = 0;
    while (at < text.size()) {
        auto byte = static_cast<unsigned char>(text[at]);
        std::size_t length = SequenceAt(text, at);
        bool control = byte < 0x20 || byte == 0x7F;
        if (length == 0 || control) {
            AppendHexEscape(printable, byte);
            // Moves on by one byte only, so valid text after a bad lead survives: C3 followed by
            // "(" gives "\xC3(". A newline becomes "\x0A".
            ++at;
            continue;
        }
        printable += text.substr(at, length);
        at += length;
    }
    return printable;
}

std::string Utf8::Bounded(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return Printable(text);
    }
    // The limit counts input bytes, so escapes can make the result longer. A cut inside a
    // character leaves its first bytes escaped: "aé" cut at 2 gives "a\xC3... (3 bytes)".
    return Printable(text.substr(0, maxBytes)) + "... (" + std::to_string(text.size()) + " bytes)";
}

/*
 * Compares FloatText's printf-based number formatting with std::to_chars, which serves as the
 * reference for the shortest text that reads back as the same value. Hand-picked values come
 * first, then random bit patterns for float and double, and last a few literal expectations.
 */
#include "platform/engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

template <typename T>
std::string ToChars(T value) {
    // Ample room: the shortest form of a double needs at most 24 characters. to_chars writes no
    // terminating zero, so the string is built from the end pointer.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(error, std::errc());
    return std::string(buffer, end);
}

// Bits must be an unsigned integer as wide as T, because its bytes are copied over the value.
// Drawing bits instead of numbers spreads the samples over all exponents, including denormals and
// infinities. The fixed seed makes a failure repeatable.
template <typename T, typename Bits>
void ExpectRandomValuesMatch(std::uint32_t seed) {
    std::mt19937_64 random(seed);
    for (int i = 0; i < 20000; ++i) {
        auto bits = static_cast<Bits>(random());
        T value;
        std::memcpy(&value, &bits, sizeof value);
        // NaN has many bit patterns and its text may carry a sign or payload, so it is checked by
        // a literal below.
        if (std::isnan(value)) continue;
        ASSERT_EQ(FloatText::ShortestByPrintf(value), ToChars(value)) << "bits " << bits;
    }
}

}  // namespace

// The web build writes numbers through printf; what it writes must be what to_chars writes here.
TEST(FloatText, PrintfFormMatchesToChars) {
    // Several values sit where the shorter notation changes: 120000 stays fixed with 6 characters
    // against 7 for 1.2e+05, while 1e6 becomes 1e+06. At 0.001 both forms take 5 characters and
    // the fixed one wins; 0.0001 becomes 1e-04.
    const float floats[] = {0.0f,
                            -0.0f,
                            1.0f,
                            -1.5f,
                            0.1f,
                            2.5f,
                            30.0f,
                            0.0001f,
                            0.001f,
                            1e-5f,
                            120000.0f,
                            1e6f,
                            123456.0f,
                            1234567.0f,
                            3.14159265f,
                            1e38f,
                            1e-38f,
                            1e-45f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float value : floats) {
        EXPECT_EQ(FloatText::ShortestByPrintf(value), ToChars(value)) << value;
    }
    const double doubles[] = {0.0,
                              -0.0,
                              0.1,
                              1.0 / 3.0,
                              2.5,
                              1e21,
                              1e22,
                              123456789012345680.0,
                              5e-324,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::min()};
    for (double value : doubles) {
        EXPECT_EQ(FloatText::ShortestByPrintf(value), ToChars(value)) << value;
    }
    ExpectRandomValuesMatch<float, std::uint32_t>(19);
    ExpectRandomValuesMatch<double, std::uint64_t>(23);
    EXPECT_EQ(FloatText::ShortestByPrintf(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(FloatText::Shortest(2.5f), "2.5");
    EXPECT_EQ(FloatText::Shortest(0.1), "0.1");
}

#include "platform/engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

std::string ToChars(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(error, std::errc());
    return std::string(buffer, end);
}

}  // namespace

// The web build writes floats through printf; what it writes must be what to_chars writes here.
TEST(FloatText, PrintfFormMatchesToChars) {
    const float cases[] = {0.0f, -0.0f, 1.0f, -1.5f, 0.1f, 2.5f, 30.0f, 0.0001f, 0.001f, 1e-5f, 120000.0f,
                           1e6f, 123456.0f, 1234567.0f, 3.14159265f, 1e38f, 1e-38f, 1e-45f,
                           std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (float value : cases) {
        EXPECT_EQ(FloatText::ShortestByPrintf(value), ToChars(value)) << value;
    }
    std::mt19937 random(19);
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isnan(value)) continue;
        ASSERT_EQ(FloatText::ShortestByPrintf(value), ToChars(value)) << "bits " << bits;
    }
    EXPECT_EQ(FloatText::ShortestByPrintf(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(FloatText::Shortest(2.5f), "2.5");
}

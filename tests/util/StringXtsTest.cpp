#include "util/StringXts.h"

#include <gtest/gtest.h>

namespace {

TEST(StringXtsTest, WrapsTextInItsColourTag) {
    EXPECT_EQ(StringXts::Color("text", Color::Red()), "<color=#FF0000>text</color>");
    // Alpha is dropped; channels round to the nearest byte and clamp to 0..1.
    EXPECT_EQ(StringXts::Color("", Color(0.5f, 2.0f, -1.0f, 0.0f)), "<color=#80FF00></color>");
}

}  // namespace

/*
 * Checks the pure rules behind the debug gestures and the frame-rate reading, and the form of the
 * built-in device ids. The functions under test are static and get their input as arguments, so no
 * world or fixture is needed.
 */
#include <gtest/gtest.h>

#include "debug/SimpleFpsMeter.h"
#include "debug/SwipeCodeCatcher.h"
#include "debug/TrustedDevicesData.h"

namespace cheat_gestures_test {

TEST(SwipeCodeCatcher, GesturesAreClassifiedInTheOrderTapRightUpLeftDown) {
    constexpr float M = 384.0f;
    struct Case {
        Vector2 now;
        std::optional<SwypeType> expected;
    };
    const Vector2 start{500.0f, 500.0f};
    // A tap goes by length: 100 across and 100 up is about 141, under 384. A swipe needs one axis
    // beyond 384: 300 and 300 is about 424 long, yet neither axis passes, so it is nothing.
    for (const Case& c : std::vector<Case>{
             {{600.0f, 600.0f}, SwypeType::Tap},
             {{500.0f + M + 1.0f, 500.0f}, SwypeType::Right},
             {{500.0f, 500.0f + M + 1.0f}, SwypeType::Up},
             {{500.0f - M - 1.0f, 500.0f}, SwypeType::Left},
             {{500.0f, 500.0f - M - 1.0f}, SwypeType::Down},
             {{500.0f + M, 500.0f}, std::nullopt},                          // exactly the threshold: nothing
             {{500.0f + 300.0f, 500.0f + 300.0f}, std::nullopt},            // long, but no axis over it
             {{500.0f + M + 10.0f, 500.0f + M + 10.0f}, SwypeType::Right},  // diagonal going right
             {{500.0f - M - 10.0f, 500.0f + M + 10.0f}, SwypeType::Up},     // diagonal going left and up
         }) {
        EXPECT_EQ(SwipeCodeCatcher::CatchCurrentSwype(c.now, start, M), c.expected) << c.now.x << "," << c.now.y;
    }
    // Both results are a fifth of the second argument: 1920 / 5 = 384 and 960 / 5 = 192.
    EXPECT_EQ(SwipeCodeCatcher::MinSwypeDistanceFor(1080, 1920), 384);
    EXPECT_EQ(SwipeCodeCatcher::MinSwypeDistanceFor(540, 960), 192);
}

TEST(SimpleFpsMeter, AFrameOfNoLengthKeepsTheLastReading) {
    EXPECT_EQ(SimpleFpsMeter::FpsOf(0.02, 0), 50);
    EXPECT_EQ(SimpleFpsMeter::FpsOf(0.3, 0), 3);  // truncated
    EXPECT_EQ(SimpleFpsMeter::FpsOf(0.0, 42), 42);
    EXPECT_EQ(SimpleFpsMeter::FpsOf(-1.0, 42), 42);
    // 1 / 1e-300 is far beyond an int, so the reading stops at the largest int.
    EXPECT_EQ(SimpleFpsMeter::FpsOf(1e-300, 0), std::numeric_limits<int>::max());
}

TEST(TrustedDevicesData, TheBuiltInListIsElevenWellFormedIds) {
    const auto& ids = TrustedDevicesData::BuiltInDevicesIds();
    EXPECT_EQ(ids.size(), 11u);
    for (const std::string& id : ids) {
        EXPECT_TRUE(TrustedDevicesData::IsWellFormedId(id)) << id;
    }
    EXPECT_FALSE(TrustedDevicesData::IsWellFormedId("3F9A1C0E7B2D4F6A8C1E3B5D7F9A2C4E"));
}

}  // namespace cheat_gestures_test

/*
 * Pins how a member is looked up by name in a JSON object: an exact match wins, then one that
 * differs in ASCII case, and otherwise the answer is null.
 */
#include "platform/json/JsonKeys.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonKeysTest, PrefersExactKeyThenIgnoresCase) {
    // The library's default object sorts its keys, so "Volume" comes before "volume"; taking the
    // first match regardless of case would answer 1 for "volume".
    nlohmann::json object = {{"Volume", 1}, {"volume", 2}, {"MUSIC", 3}};
    ASSERT_NE(JsonKeys::FindMember(object, "volume"), nullptr);
    EXPECT_EQ(*JsonKeys::FindMember(object, "volume"), 2);
    EXPECT_EQ(*JsonKeys::FindMember(object, "Volume"), 1);
    ASSERT_NE(JsonKeys::FindMember(object, "music"), nullptr);
    EXPECT_EQ(*JsonKeys::FindMember(object, "music"), 3);
}

TEST(JsonKeysTest, AnswersNullWhenAbsentOrNotAnObject) {
    nlohmann::json object = {{"music", 3}};
    // A key that is a prefix of the name, or the reverse, is no match.
    EXPECT_EQ(JsonKeys::FindMember(object, "musi"), nullptr);
    EXPECT_EQ(JsonKeys::FindMember(object, "musics"), nullptr);
    EXPECT_EQ(JsonKeys::FindMember(object, ""), nullptr);
    EXPECT_EQ(JsonKeys::FindMember(nlohmann::json::array({"music"}), "music"), nullptr);
    EXPECT_EQ(JsonKeys::FindMember(nlohmann::json("music"), "music"), nullptr);
    EXPECT_EQ(JsonKeys::FindMember(nlohmann::json(), "music"), nullptr);
}

TEST(JsonKeysTest, FoldsOnlyAsciiLetters) {
    nlohmann::json object = {{"\xC3\x89t\xC3\xA9", 1}, {"a_b", 2}, {"[", 3}};
    // U+00C9 and U+00E9 differ; only A-Z fold, so '{' (0x7B) must not match '[' (0x5B) either.
    EXPECT_EQ(JsonKeys::FindMember(object, "\xC3\xA9T\xC3\xA9"), nullptr);
    EXPECT_EQ(JsonKeys::FindMember(object, "{"), nullptr);
    // 0x7F and '_' (0x5F) differ by 0x20, just as 'a' and 'A' do. The literal is split because
    // "\x7FB" would read B as another hex digit.
    EXPECT_EQ(JsonKeys::FindMember(object,
                                   "A\x7F"
                                   "B"),
              nullptr);
    ASSERT_NE(JsonKeys::FindMember(object, "A_B"), nullptr);
    EXPECT_EQ(*JsonKeys::FindMember(object, "A_B"), 2);
}

}  // namespace

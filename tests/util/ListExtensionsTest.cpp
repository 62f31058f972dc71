/*
 * Checks the list helpers where callers lean on them: a random pick from nothing, a pick that must
 * come from the list, membership in two kinds of container, and an append that hands its argument
 * back.
 */
#include "util/ListExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

TEST(ListExtensionsTest, RandomItemOfEmptyOrAbsentListIsTheDefault) {
    std::vector<std::string> empty;
    EXPECT_EQ(ListExtensions::GetRandomItem(empty), "");
    // The element type is spelled out because nullptr gives the compiler nothing to deduce it
    // from.
    EXPECT_EQ(ListExtensions::GetRandomItem<int>(nullptr), 0);
}

TEST(ListExtensionsTest, RandomItemComesFromTheList) {
    EXPECT_EQ(ListExtensions::GetRandomItem(std::vector<int>{7}), 7);

    std::vector<int> list{3, 5, 9};
    std::set<int> drawn;
    for (int i = 0; i < 300; ++i) {
        drawn.insert(ListExtensions::GetRandomItem(list));
    }
    // Three values over 300 draws: missing one by chance is far beyond any test's lifetime.
    EXPECT_EQ(drawn, (std::set<int>{3, 5, 9}));
}

TEST(ListExtensionsTest, IsOneOfAndAddTo) {
    std::array<std::string, 2> colours{"red", "blue"};
    EXPECT_TRUE(ListExtensions::IsOneOf(std::string("blue"), colours));
    EXPECT_FALSE(ListExtensions::IsOneOf(std::string("green"), colours));
    EXPECT_FALSE(ListExtensions::IsOneOf(1, std::vector<int>{}));

    std::vector<int> collection{1};
    int value = 4;
    int& returned = ListExtensions::AddTo(value, collection);
    // Comparing addresses proves that AddTo returns the caller's own variable, not the element
    // stored in the collection.
    EXPECT_EQ(&returned, &value);
    EXPECT_THAT(collection, ElementsAre(1, 4));
}

}  // namespace

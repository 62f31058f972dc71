/*
 * Checks how CrossPromoConfig chooses an app to promote: the current store's list is used if there
 * is one, otherwise the DEFAULT list, and BackFillAppId draws one entry from it at each read. The
 * store is STORE_GOOGLEPLAY unless a TargetStore::ScopedOverride says otherwise. Draws come from
 * the shared ListExtensions generator, which the distribution test seeds.
 */
#include "app/core/CrossPromoConfig.h"

#include <gtest/gtest.h>

#include <map>

#include "app/core/TargetStore.h"
#include "util/ListExtensions.h"

namespace cross_promo_config_test {

CrossPromoConfig With(std::map<StoreId, std::vector<std::string>> promos) {
    CrossPromoConfig config;
    config.AvailableCrossPromos = std::move(promos);
    return config;
}

TEST(CrossPromoConfig, OneIdentifierForTheStoreIsAlwaysTheOne) {
    CrossPromoConfig config = With({{StoreId::STORE_GOOGLEPLAY, {"com.a"}}, {StoreId::DEFAULT, {"com.default"}}});
    // The pick is random, so one read would prove little; repeated reads would show an identifier
    // leaking in from DEFAULT.
    for (int read = 0; read < 50; ++read) {
        EXPECT_EQ(config.BackFillAppId(), "com.a");
    }
}

TEST(CrossPromoConfig, WithoutAStoreListDefaultIsDrawnUniformlyAtEveryRead) {
    // A fixed seed makes the draws repeatable, so the tolerance below cannot fail by chance on
    // some runs.
    ListExtensions::Generator().seed(7);
    CrossPromoConfig config = With({{StoreId::STORE_AMAZON, {"com.amazon"}}, {StoreId::DEFAULT, {"com.a", "com.b", "com.c"}}});
    std::map<std::string, int> counts;
    constexpr int READS = 3000;
    for (int read = 0; read < READS; ++read) {
        counts[config.BackFillAppId().value_or("absent")]++;
    }
    // Another store's "com.amazon" or an "absent" would add a fourth key.
    ASSERT_EQ(counts.size(), 3u);
    // The count of one identifier deviates by sqrt(3000 * 1/3 * 2/3), about 25.8; four times that
    // is 103.3, rounded up to 104.
    for (const auto& [appId, count] : counts) {
        // About a thousand each; four standard deviations of a fair draw either way.
        EXPECT_NEAR(count, READS / 3, 104) << appId;
    }
}

TEST(CrossPromoConfig, NothingToPromoteIsAbsent) {
    struct Case {
        const char* name;
        CrossPromoConfig config;
    };
    const std::vector<Case> cases = {
        {"no map", CrossPromoConfig{}},
        {"neither the store nor DEFAULT", With({{StoreId::STORE_AMAZON, {"com.amazon"}}})},
        {"an empty store list does not fall back to DEFAULT",
         With({{StoreId::STORE_GOOGLEPLAY, {}}, {StoreId::DEFAULT, {"com.default"}}})},
        {"an empty DEFAULT list", With({{StoreId::DEFAULT, {}}})},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.config.BackFillAppId(), std::nullopt) << test.name;
    }
}

TEST(CrossPromoConfig, PromosListIsTheStoresElseDefaultsAndExampleDataPromotesTheExampleApp) {
    CrossPromoConfig config = With({{StoreId::DEFAULT, {"com.default"}}});
    ASSERT_NE(config.GetPromosList(), nullptr);
    EXPECT_EQ(*config.GetPromosList(), std::vector<std::string>{"com.default"});
    EXPECT_EQ(CrossPromoConfig{}.GetPromosList(), nullptr);

    // With another store in force, the expected map shows that the example data is filed under the
    // current store and replaces the DEFAULT list set above.
    TargetStore::ScopedOverride store(StoreId::STORE_HUAWEI);
    config.DebugFillExampleData();
    const std::map<StoreId, std::vector<std::string>> expected = {{StoreId::STORE_HUAWEI, {"com.mirevo.looks"}},
                                                                  {StoreId::DEFAULT, {"com.mirevo.looks"}}};
    EXPECT_EQ(config.AvailableCrossPromos, expected);
}

}  // namespace cross_promo_config_test

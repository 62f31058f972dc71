/*
 * Checks that a TargetStore::ScopedOverride changes the current store only until its scope ends,
 * and that nested overrides unwind to the one around them: Amazon gives way to Huawei, then Huawei
 * to Google Play.
 */
#include "app/core/TargetStore.h"

#include <gtest/gtest.h>

namespace {

TEST(TargetStoreTest, OverrideHoldsOnlyWhileAliveAndNests) {
    EXPECT_EQ(TargetStore::StoreId(), StoreId::STORE_GOOGLEPLAY);
    {
        TargetStore::ScopedOverride huawei(StoreId::STORE_HUAWEI);
        EXPECT_EQ(TargetStore::StoreId(), StoreId::STORE_HUAWEI);
        {
            TargetStore::ScopedOverride amazon(StoreId::STORE_AMAZON);
            EXPECT_EQ(TargetStore::StoreId(), StoreId::STORE_AMAZON);
        }
        EXPECT_EQ(TargetStore::StoreId(), StoreId::STORE_HUAWEI);
    }
    EXPECT_EQ(TargetStore::StoreId(), StoreId::STORE_GOOGLEPLAY);
    EXPECT_EQ(TargetStore::BuildStore(), StoreId::STORE_GOOGLEPLAY);
}

}  // namespace

/*
 * Runs the builder with no ad sources for the current store and checks that the result is an empty
 * set for eight named stores and for DEFAULT, with the notice for DEFAULT logged once.
 */
#include "ads/core/AdsImplementationsSetBuilder.h"

#include <gtest/gtest.h>

#include "ads/core/IAdsImplementation.h"
#include "app/core/TargetStore.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace set_builder_test {

TEST(AdsImplementationsSetBuilder, StoresWithoutSourcesGetEmptySetsAndDefaultIsLoggedOnce) {
    auto world = World::CreateManual();
    DiContainer container(*world);
    AdsImplementationsSetBuilder builder;
    for (StoreId store : {StoreId::STORE_GOOGLEPLAY, StoreId::STORE_APPSTORE, StoreId::STORE_AMAZON, StoreId::STORE_HUAWEI,
                          StoreId::STORE_YANDEX, StoreId::STORE_CRAZY, StoreId::STORE_PIX, StoreId::STORE_DISTRIBUTION}) {
        TargetStore::ScopedOverride target(store);
        EXPECT_TRUE(builder.Build(nullptr, container).empty()) << EnumName(store);
    }
    // The capture begins after the loop, and both DEFAULT builds go through the same builder, so a
    // count of 1 covers two calls.
    LogCapture log;
    TargetStore::ScopedOverride target(StoreId::DEFAULT);
    EXPECT_TRUE(builder.Build(nullptr, container).empty());
    EXPECT_TRUE(builder.Build(nullptr, container).empty());
    EXPECT_EQ(log.Count("AdsImplementationsSetBuilder: no ad sources for store DEFAULT; every ad request reports back at once"),
              1u);
}

}  // namespace set_builder_test

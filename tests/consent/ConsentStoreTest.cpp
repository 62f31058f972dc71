/*
 * Checks that a consent record survives on disk and that a store which cannot be read counts as
 * Unknown. Each case works in a fresh temp folder, puts content at the store's path through Save
 * or by hand, and then compares what Load returns, what was logged and which files remain.
 */
#include "platform/ump/ConsentStore.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace consent_store_test {

TEST(ConsentStore, ADecisionRoundTrips) {
    dressup_test::TempDir data;
    ConsentStore store(data.Path());
    EXPECT_EQ(store.Load(), ConsentStore::Record{});
    ASSERT_TRUE(store.Save({ConsentStatus::Obtained, false}));
    // A second store on the same folder has to get the record from disk, not from the first
    // object's memory.
    EXPECT_EQ(ConsentStore(data.Path()).Load(), (ConsentStore::Record{ConsentStatus::Obtained, false}));
    store.Clear();
    EXPECT_EQ(store.Load().status, ConsentStatus::Unknown);
}

TEST(ConsentStore, AnUnreadableStoreIsSetAsideLoggedAndReadAsUnknown) {
    // The last content holds a null byte, so its length is given: 14 characters of JSON, the null
    // and 7 more make 22.
    for (const std::string& content :
         std::vector<std::string>{"", "{", "[]", "{\"version\": 1, \"status\": \"Maybe\", \"personalised\": true}",
                                  "{\"version\": 2, \"status\": \"Obtained\", \"personalised\": true}",
                                  "{\"version\": 1, \"status\": \"Obtained\"}", std::string("{\"version\": 1}\0garbage", 22)}) {
        dressup_test::TempDir data;
        ConsentStore store(data.Path());
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before Load reads it.
        std::ofstream(store.FilePath(), std::ios::binary) << content;
        dressup_test::LogCapture log;
        EXPECT_EQ(store.Load().status, ConsentStatus::Unknown) << content;
        // Stops the test here on a wrong count, because the next check reads the first error.
        ASSERT_EQ(log.Errors().size(), 1u) << content;
        EXPECT_NE(log.Errors()[0].find(store.FilePath().string()), std::string::npos) << log.Errors()[0];
        EXPECT_TRUE(std::filesystem::exists(store.FilePath().string() + ".corrupt")) << content;
        EXPECT_FALSE(std::filesystem::exists(store.FilePath())) << content;
    }
}

TEST(ConsentStore, AFolderInPlaceOfTheStoreIsRefusedWithoutBlocking) {
    dressup_test::TempDir data;
    ConsentStore store(data.Path());
    std::filesystem::create_directory(store.FilePath());
    dressup_test::LogCapture log;
    EXPECT_EQ(store.Load().status, ConsentStatus::Unknown);
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace consent_store_test

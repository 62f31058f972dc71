/*
 * Checks that an AppConfigProvider loads its document through Resources while it is being
 * constructed, and that a failed load surfaces as a LoadError naming the document. LoadErrorText
 * turns that throw into its message for matching. The last test runs the same path on the
 * resources folder of the source tree.
 */
#include "app/core/AppConfigProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/serialize/LoadError.h"
#include "platform/engine/services/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using ::testing::AllOf;
using ::testing::HasSubstr;

namespace {

std::string LoadErrorText(const Resources& resources) {
    try {
        AppConfigProvider provider(resources);
    } catch (const LoadError& error) {
        return error.what();
    }
    // Reached only when construction succeeded; the empty text returned next then fails the
    // caller's matcher as well.
    ADD_FAILURE() << "expected a LoadError";
    return {};
}

TEST(AppConfigProviderTest, MissingOrBrokenDocumentThrowsLoadErrorNamingIt) {
    TempDir folder;
    Resources resources(folder.Path());
    EXPECT_THAT(LoadErrorText(resources), HasSubstr("AppConfig/com.tavira.orbel"));

    std::filesystem::create_directories(folder.Path() / "AppConfig");
    // The stream is a temporary, so the file is flushed and closed before the provider reads it.
    // The Resources object predates the file, so the earlier miss must not be remembered.
    std::ofstream(folder.Path() / "AppConfig" / "com.tavira.orbel.json") << R"({"VotesCount": "many"})";
    EXPECT_THAT(LoadErrorText(resources), AllOf(HasSubstr("AppConfig/com.tavira.orbel"), HasSubstr("VotesCount")));
}

TEST(AppConfigProviderTest, ShippedDocumentParses) {
    LogCapture log;
    Resources resources(std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources");
    AppConfigProvider provider(resources);

    const AppConfig& config = provider.AppConfig();
    EXPECT_EQ(config.AppId, "com.tavira.orbel");
    ASSERT_TRUE(config.MobileStoreConfigs.has_value());
    ASSERT_TRUE(config.MobileStoreConfigs->contains(StoreId::STORE_GOOGLEPLAY));
    EXPECT_FALSE(config.MobileStoreConfigs->at(StoreId::STORE_GOOGLEPLAY).Admob_idBanner.empty());
    // A children's game: every network that has the tag is told so.
    EXPECT_TRUE(config.MobileStoreConfigs->at(StoreId::STORE_GOOGLEPLAY).Admob_useSetTagForChildDirectedTreatmentTrue);
    EXPECT_TRUE(config.MobileStoreConfigs->at(StoreId::STORE_GOOGLEPLAY).UnityAds_useChildDirectedTreatment);
    // Compares addresses: repeated calls must hand out the same object, not an equal copy.
    EXPECT_EQ(&provider.AppConfig(), &config);
    EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
}

}  // namespace

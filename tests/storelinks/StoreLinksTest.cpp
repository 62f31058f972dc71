/*
 * Checks which address or portal dialog the rate and more-games services choose for each store,
 * and when the game is marked as rated. The fixture supplies a changeable configuration, a
 * recording command channel, a recording opener and preferences in a temporary folder.
 * TargetStore::ScopedOverride selects the store for a scope, and the tests then read what the
 * opener, channel, log and preferences hold. A last test covers the publisher links of the
 * accounts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/IAppConfigProvider.h"
#include "app/core/TargetStore.h"
#include "platform/engine/services/ApplicationInfo.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/services/UrlOpener.h"
#include "storelinks/AccountLinks.h"
#include "storelinks/MoreGamesService.h"
#include "storelinks/RateService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "webbridge/IExternalCmdsService.h"

namespace store_links_test {

using dressup_test::LogCapture;

class FixedConfig final : public IAppConfigProvider {
public:
    // Returns a reference to the public field, so a test's later edits are seen by services
    // already built. The type is written ::AppConfig because this method hides the plain name
    // inside the class.
    const ::AppConfig& AppConfig() const override { return config; }
    ::AppConfig config;
};

// The channel as the store links see it: they only ask for the portal's rating dialog.
class RecordingCmds final : public IExternalCmdsService {
public:
    int SubscribeOnExternalCmdRecieved(CmdHandler) override { return 1; }
    void UnsubscribeOnExternalCmdRecieved(int) override {}
    void Send(ExternalSendingCmdId cmdId) override { sent.push_back(cmdId); }
    void GetAutentificationState(ResultCallback) override {}
    void TryToLogin(ResultCallback) override {}
    // The callback is dropped, so a service that waited for the portal's answer would leave its
    // caller without one. The Yandex case still expects an answer, which therefore has to come
    // from RateService itself.
    void GetRateAvailiableState(ResultCallback) override {}
    // Goes through Send so that the dialog request lands in the same list the tests compare.
    void ShowRateNativeDialog() override { Send(ExternalSendingCmdId::ShowRateNative); }
    bool IsPageConnected() const override { return pageConnected; }

    bool pageConnected = true;
    std::vector<ExternalSendingCmdId> sent;
};

ApplicationInfo::Settings Identified() {
    ApplicationInfo::Settings settings;
    // This identifier is what appears as the id in the expected market and appmarket addresses.
    settings.identifier = "com.tavira.orbel";
    return settings;
}

class StoreLinks : public ::testing::Test {
protected:
    // The preference file lives in the temporary folder, so folder must stay declared ahead of
    // preferences: members are built in declaration order.
    StoreLinks() : preferences(folder.Path() / "prefs.json"), application(Identified()) {
        MobileStoreConfig googlePlay;
        // Account3 is what leads to the "Tavira+Play" search link expected for Google Play.
        googlePlay.Account = AccountId::Account3;
        config.config.MobileStoreConfigs = std::map<StoreId, MobileStoreConfig>{{StoreId::STORE_GOOGLEPLAY, googlePlay}};
        config.config.Links =
            std::map<StoreId, std::string>{{StoreId::STORE_APPSTORE, "https://apps.apple.com/app/id0000000000"}};
    }

    // Makes a new service on each call over the same preferences. A rated mark seen through a
    // second call has therefore been stored, not merely remembered by one object.
    RateService Rate() { return RateService(cmds, config, preferences, opener, application); }
    MoreGamesService MoreGames() { return MoreGamesService(cmds, config, opener, settings); }

    dressup_test::TempDir folder;
    PreferenceStore preferences;
    ApplicationInfo application;
    FixedConfig config;
    RecordingCmds cmds;
    UrlOpener opener{UrlOpener::Settings{UrlOpener::Mode::Record, UrlOpener::DEFAULT_PROGRAM}};
    StoreLinksSettings settings;
};

// Per store: whether rating is offered, what Rate() opens (or asks of the page) and whether it
// marks the game rated; whether more games is offered and what it opens.
TEST_F(StoreLinks, EachStoreOpensItsOwnAddresses) {
    struct Case {
        StoreId store;
        bool canRate;
        std::vector<std::string> rateOpens;
        bool ratePortal;
        bool hasMoreGames;
        std::vector<std::string> moreGamesOpens;
    };
    StoreLinksSettings defaults;
    // Yandex can rate but opens no address: it asks the page for its dialog, and its more games
    // are offered although opening them records nothing. Distribution is the reverse of a rating
    // store, with more games but no rating.
    const std::vector<Case> cases = {
        {StoreId::STORE_GOOGLEPLAY,
         true,
         {"market://details?id=com.tavira.orbel"},
         false,
         true,
         {"market://search?q=pub:Tavira+Play"}},
        {StoreId::STORE_APPSTORE, true, {"https://apps.apple.com/app/id0000000000"}, false, true, {defaults.iosMoreGames}},
        {StoreId::STORE_HUAWEI, true, {"appmarket://details?id=com.tavira.orbel"}, false, true, {defaults.huaweiMoreGames}},
        {StoreId::STORE_YANDEX, true, {}, true, true, {}},
        {StoreId::STORE_DISTRIBUTION, false, {}, false, true, {defaults.distributionMoreGames}},
        {StoreId::STORE_AMAZON, false, {}, false, false, {}},
        {StoreId::STORE_CRAZY, false, {}, false, false, {}},
        {StoreId::STORE_PIX, false, {}, false, false, {}},
        {StoreId::DEFAULT, false, {}, false, false, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(EnumName(test.store)));
        TargetStore::ScopedOverride store(test.store);
        // Preferences and channel are shared by all the cases. Without this reset, the mark left
        // by Yandex would make the Distribution case look rated.
        preferences.DeleteAll();
        cmds.sent.clear();
        UrlOpener recorder{UrlOpener::Settings{UrlOpener::Mode::Record, UrlOpener::DEFAULT_PROGRAM}};
        RateService rate(cmds, config, preferences, recorder, application);
        // The optional separates a callback that never ran from one that answered false. It is
        // read right after the call, so the answer must come before the call returns.
        std::optional<bool> available;
        rate.GetRateAvailiableState([&available](bool result) { available = result; });
        EXPECT_EQ(available, std::optional<bool>(test.canRate));
        LogCapture log;
        rate.Rate();
        EXPECT_EQ(recorder.Opened(), test.rateOpens);
        EXPECT_EQ(cmds.sent, test.ratePortal ? std::vector<ExternalSendingCmdId>{ExternalSendingCmdId::ShowRateNative}
                                             : std::vector<ExternalSendingCmdId>{});
        // Rating marks the game exactly where it is supported; an unsupported store logs a line
        // and leaves no mark.
        EXPECT_EQ(rate.AlreadyRated(), test.canRate);
        EXPECT_EQ(log.Count("Rate is not supported for this store"), test.canRate ? 0u : 1u);

        // A second recorder keeps the rating address out of the more-games comparison.
        UrlOpener moreRecorder{UrlOpener::Settings{UrlOpener::Mode::Record, UrlOpener::DEFAULT_PROGRAM}};
        MoreGamesService moreGames(cmds, config, moreRecorder, defaults);
        EXPECT_EQ(moreGames.IsSupportedMoreGames(), test.hasMoreGames);
        moreGames.OpenMoreGames();
        EXPECT_EQ(moreRecorder.Opened(), test.moreGamesOpens);
        EXPECT_EQ(log.Count("More games are not supported for this store"), test.hasMoreGames ? 0u : 1u);
        // The capture spans both services, so an unsupported store must be reported at a level
        // below error.
        EXPECT_TRUE(log.Errors().empty());
    }
}

TEST_F(StoreLinks, TheRatedMarkWaitsForAPageThatReallyOpened) {
    {
        TargetStore::ScopedOverride store(StoreId::STORE_APPSTORE);
        config.config.Links.reset();
        LogCapture log;
        Rate().Rate();
        EXPECT_FALSE(preferences.HasKey(RateService::RATED_PREFS_KEY));
        EXPECT_EQ(log.Count("RateService: the configuration has no STORE_APPSTORE link; nothing is opened"), 1u);
        // Here a link exists, but the opener refuses its scheme. The mark depends on the opener's
        // result, not on a link being configured.
        config.config.Links = std::map<StoreId, std::string>{{StoreId::STORE_APPSTORE, "file:///etc/passwd"}};
        Rate().Rate();
        EXPECT_FALSE(preferences.HasKey(RateService::RATED_PREFS_KEY));
        EXPECT_TRUE(opener.Opened().empty());
    }
    {
        // The desktop has no portal page: its dialog never shows.
        TargetStore::ScopedOverride store(StoreId::STORE_YANDEX);
        // With no page connected the dialog request cannot count as shown, so the same call leaves
        // no mark now and sets it once the page is connected.
        cmds.pageConnected = false;
        Rate().Rate();
        EXPECT_FALSE(Rate().AlreadyRated());
        cmds.pageConnected = true;
        Rate().Rate();
        EXPECT_TRUE(Rate().AlreadyRated());
        EXPECT_EQ(preferences.GetInt(RateService::RATED_PREFS_KEY), 1);
    }
}

TEST_F(StoreLinks, ABadVoteMarksRatedWithoutOpeningAnything) {
    TargetStore::ScopedOverride store(StoreId::STORE_GOOGLEPLAY);
    RateService rate = Rate();
    EXPECT_FALSE(rate.AlreadyRated());
    // A bad vote counts as having rated, so the mark is set without sending the player to the
    // store.
    rate.BadVote();
    EXPECT_TRUE(rate.AlreadyRated());
    EXPECT_TRUE(opener.Opened().empty());
    // Whatever the stored value, the key's presence is what counts.
    preferences.SetInt(RateService::RATED_PREFS_KEY, 0);
    EXPECT_TRUE(rate.AlreadyRated());
}

TEST_F(StoreLinks, MoreGamesWithoutAGooglePlayBlockIsALoggedErrorNotACrash) {
    TargetStore::ScopedOverride store(StoreId::STORE_GOOGLEPLAY);
    // The publisher link is derived from the account in the Google Play block, so without the
    // block there is nothing to open.
    config.config.MobileStoreConfigs.reset();
    LogCapture log;
    MoreGames().OpenMoreGames();
    EXPECT_TRUE(opener.Opened().empty());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(AccountLinks, EveryAccountHasItsPublisherSearchLinkAndNoOtherAccountExists) {
    EXPECT_EQ(AccountLinks::GetLinkOf(AccountId::Account0), "market://search?q=pub:Tavira+Games");
    EXPECT_EQ(AccountLinks::GetLinkOf(AccountId::Account3), "market://search?q=pub:Tavira+Play");
    EXPECT_EQ(AccountLinks::GetLinkOf(AccountId::Account4), "market://search?q=pub:Tavira+Family+Games");
    // Spaces are replaced one for one and not collapsed: two spaces become two plus signs.
    EXPECT_EQ(AccountLinks::SearchLinkOf("A  B"), "market://search?q=pub:A++B");
    // The casts produce values from outside the known accounts on both sides; the lookup has to
    // throw for them, the negative one included.
    EXPECT_THROW(AccountLinks::GetLinkOf(static_cast<AccountId>(5)), std::out_of_range);
    EXPECT_THROW(AccountLinks::GetLinkOf(static_cast<AccountId>(-1)), std::out_of_range);
}

}  // namespace store_links_test

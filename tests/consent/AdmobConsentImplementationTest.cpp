/*
 * Plays the ad consent flow against a sandboxed consent SDK and checks its log lines, its status
 * and how often it reports an update. ConsentFlowFixture takes sandbox settings, a device locale
 * and optionally a data folder; a test starts the flow, lets seconds pass, answers the form with
 * Choose and reads the outcome. The start routine updates the consent info, then loads a form and
 * shows it if a decision is required, and afterwards keeps a fresh form for a later revoke. Failed
 * steps are tried again after a wait, which the tests bracket by checking the counts before and
 * after it.
 */
#include "consent/AdmobConsentImplementation.h"

#include <gtest/gtest.h>

#include "platform/sandbox/SandboxAdNetwork.h"
#include "tests/consent/ConsentFlowFixture.h"
#include "tests/support/LogCapture.h"

namespace consent_flow_test {

using dressup_test::ConsentFlowFixture;
using dressup_test::LogCapture;

const std::string PREFIX = "AdmobConsentManager - ";

TEST(AdmobConsentImplementation, InTheRegulatedRegionTheFormShowsOnceAndARefusalIsAnObtainedNonPersonalisedDecision) {
    LogCapture log;
    // Forces the region, so the outcome does not hang on the locale.
    ConsentFlowFixture flow({"ump.geography=eea"});
    flow.Start();
    flow.Seconds(2.0);
    EXPECT_EQ(log.Count(PREFIX + "UpdateConsentInfo"), 1u);
    // Logged as False because no decision exists yet; ads stay blocked until the form is answered.
    EXPECT_EQ(log.Count(PREFIX + "AfterUpdate CanRequestAds is: False"), 1u);
    EXPECT_EQ(log.Count(PREFIX + "OnConsentInfoUpdated - available: True, status: Required."), 1u);
    EXPECT_EQ(log.Count(PREFIX + "ShowConsentForm"), 1u);
    ASSERT_TRUE(flow.IsFormOnScreen());
    EXPECT_TRUE(flow.Consent().IsNeedRevokeButton());
    EXPECT_FALSE(flow.Sdk().CanRequestAds());

    // A refusal still counts as a decision: the status becomes Obtained and ads may be requested,
    // but without personalisation.
    flow.Choose(false);
    flow.Seconds(2.0);
    EXPECT_FALSE(flow.IsFormOnScreen());
    EXPECT_EQ(flow.Sdk().GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(flow.Sdk().CanRequestAds());
    EXPECT_TRUE(flow.Environment().Privacy().IsPersonalisedAdsRefused());
    // This ad network object is made only now, on the same environment, so it shows that the
    // refusal reaches ad requests through shared state and not through a call from the consent
    // code.
    EXPECT_TRUE(SandboxAdNetwork(flow.Environment(), "gma", "AdMob").Effective({}).nonPersonalised);
    EXPECT_EQ(log.Count(PREFIX + "OnShowConsentFrom"), 1u);
    EXPECT_TRUE(flow.Consent().IsNeedRevokeButton());
    // A fresh form is kept for the revoke button, but the routine never shows it by itself.
    EXPECT_TRUE(flow.Consent().HasLoadedForm());
    flow.Seconds(5.0);
    EXPECT_EQ(log.Count(PREFIX + "ShowConsentForm"), 1u);
    EXPECT_EQ(flow.updates, 2);  // the update and the form's end

    flow.Consent().Revoke();
    // Two frames are enough because the form was loaded in advance; the revoke does not wait for a
    // load.
    flow.Frames(2);
    ASSERT_TRUE(flow.IsFormOnScreen());
    flow.Choose(true);
    flow.Seconds(1.0);
    EXPECT_FALSE(flow.Environment().Privacy().IsPersonalisedAdsRefused());
    // The end of the revoked form raises one more update, on top of the two counted above.
    EXPECT_EQ(flow.updates, 3);
}

TEST(AdmobConsentImplementation, OutsideTheRegionNothingIsShownAndNoRevokeIsOffered) {
    LogCapture log;
    // No region is forced here, so the locale decides.
    ConsentFlowFixture flow({}, "en_US");
    flow.Start();
    flow.Seconds(3.0);
    EXPECT_EQ(log.Count(PREFIX + "OnConsentInfoUpdated - available: False, status: NotRequired."), 1u);
    EXPECT_FALSE(flow.IsFormOnScreen());
    EXPECT_FALSE(flow.Consent().IsNeedRevokeButton());
    EXPECT_TRUE(flow.Sdk().CanRequestAds());
    EXPECT_EQ(log.Count(PREFIX + "LoadConsentForm"), 0u);
    // A revoke with nothing loaded only says so.
    flow.Consent().Revoke();
    EXPECT_EQ(log.Count(PREFIX + "ShowConsentForm - error: Is not loaded now!"), 1u);
    // Still the one update from the start: a revoke that finds no form raises none.
    EXPECT_EQ(flow.updates, 1);
}

// Pins how a locale maps to the region. A country part decides when there is one, so pt_BR is
// outside although plain pt is inside; a language alone can be enough, as with de; an empty locale
// counts as outside.
TEST(AdmobConsentImplementation, TheDeviceLocaleDecidesTheRegionByDefault) {
    for (const auto& [locale, required] : std::vector<std::pair<std::string, bool>>{
             {"de_DE", true}, {"de", true}, {"pt", true}, {"pt_BR", false}, {"en_GB", true}, {"ja_JP", false}, {"", false}}) {
        LogCapture log;
        ConsentFlowFixture flow({}, locale);
        flow.Start();
        flow.Seconds(2.0);
        EXPECT_EQ(flow.IsFormOnScreen(), required) << locale;
    }
}

TEST(AdmobConsentImplementation, AFailedUpdateIsLoggedAndRetriedFifteenSecondsLater) {
    LogCapture log;
    ConsentFlowFixture flow({"ump.geography=eea", "ump.update.failure=1"});
    flow.Start();
    flow.Seconds(2.0);
    const std::string failure = PREFIX + "OnConsentInfoUpdated - error: '2 - Network error while updating consent information.'";
    EXPECT_EQ(log.Count(failure), 1u);
    // A failed update is reported as well, so listeners are not left waiting for a success.
    EXPECT_EQ(flow.updates, 1);
    // At 14 s there must be no second attempt, and at 16 s there must be one. The margins leave
    // room for the time the first update took to fail.
    flow.Seconds(12.0);
    EXPECT_EQ(log.Count(PREFIX + "UpdateConsentInfo"), 1u);
    flow.Seconds(2.0);
    EXPECT_EQ(log.Count(PREFIX + "UpdateConsentInfo"), 2u);
    EXPECT_FALSE(flow.IsFormOnScreen());
}

// A revoke (or a debug show) while the start routine's own show is on screen used to take the
// routine's completion, and the routine waited for ever; now it is refused and both go on.
TEST(AdmobConsentImplementation, ASecondShowWhileTheFormIsOnScreenIsRefusedAndTheRoutineStillFinishesItsShow) {
    LogCapture log;
    ConsentFlowFixture flow({"ump.geography=eea"});
    flow.Start();
    flow.Seconds(2.0);
    ASSERT_TRUE(flow.IsFormOnScreen());
    // The two flags start at the opposite of what is expected, so a callback that never runs
    // cannot pass for a refusal.
    bool answered = false;
    bool refusedOk = true;
    flow.Consent().ShowConsentForm([&](bool success, std::optional<std::string> error) {
        answered = true;
        refusedOk = success;
        EXPECT_EQ(error.value_or(""), AdmobConsentImplementation::ALREADY_SHOWING);
    });
    // No frame is stepped before this check: the refusal is answered inside the call itself.
    EXPECT_TRUE(answered);
    EXPECT_FALSE(refusedOk);
    flow.Consent().DebugUpdate();  // its own completion: the routine's wait is not disturbed
    flow.Choose(true);
    flow.Seconds(2.0);
    // One end of a form is logged, that of the routine's own show; the refused show adds none.
    EXPECT_EQ(log.Count(PREFIX + "OnShowConsentFrom"), 1u);
    // The routine came out of its wait and loaded a fresh form.
    EXPECT_TRUE(flow.Consent().HasLoadedForm());
}

TEST(AdmobConsentImplementation, ADebugResetRaisesAtOnceAndAgainAfterTheUpdateWithoutShowingAgain) {
    LogCapture log;
    ConsentFlowFixture flow({"ump.geography=eea"});
    flow.Start();
    flow.Seconds(2.0);
    flow.Choose(true);
    flow.Seconds(2.0);
    // Counted from here because the start and the first form have already raised updates of their
    // own.
    int before = flow.updates;
    flow.Consent().DebugReset();
    // The first update comes from the reset itself, while the status is Unknown; the second
    // follows once the new consent info has arrived and a decision is required again.
    EXPECT_EQ(flow.updates, before + 1);
    EXPECT_EQ(flow.Sdk().GetConsentStatus(), ConsentStatus::Unknown);
    flow.Seconds(2.0);
    EXPECT_EQ(flow.updates, before + 2);
    EXPECT_EQ(flow.Sdk().GetConsentStatus(), ConsentStatus::Required);
    // A decision is required and a form is loaded, yet none is shown: after a debug reset the form
    // waits for an explicit request.
    EXPECT_FALSE(flow.IsFormOnScreen());
    EXPECT_EQ(flow.Consent().DebugStatus(),
              "IsNeedRevokeButton: True\n\nConsentStatus: Required\nIsConsentFormAvailable: True, LOADED: True\n"
              "CanRequestAds: False\n");
}

TEST(AdmobConsentImplementation, AFailedFormLoadIsRetriedFifteenSecondsLater) {
    LogCapture log;
    ConsentFlowFixture flow({"ump.geography=eea", "ump.formLoad.failure=1"});
    flow.Start();
    flow.Seconds(2.0);
    EXPECT_EQ(log.Count(PREFIX + "OnLoadConsentForm - error: '2 - The form could not be loaded.'"), 1u);
    // 17 s after the start, which is past the fifteen-second wait and the short time the first
    // load took to fail.
    flow.Seconds(15.0);
    EXPECT_EQ(log.Count(PREFIX + "LoadConsentForm"), 2u);
    EXPECT_FALSE(flow.IsFormOnScreen());
}

TEST(AdmobConsentImplementation, TheDecisionSurvivesARestartAndAResetForgetsIt) {
    // Declared outside the blocks so that the folder outlives all three runs. Each block destroys
    // its flow before the next one opens the same data, which stands for a restart of the game.
    dressup_test::TempDir data;
    {
        LogCapture log;
        ConsentFlowFixture flow({"ump.geography=eea"}, "en_US", data.Path());
        flow.Start();
        flow.Seconds(2.0);
        flow.Choose(false);
        flow.Seconds(1.0);
    }
    {
        LogCapture log;
        ConsentFlowFixture flow({"ump.geography=eea"}, "en_US", data.Path());
        // Checked before Start, so the permission can only come from what the first run stored.
        EXPECT_TRUE(flow.Sdk().CanRequestAds());  // before any update of this run
        EXPECT_TRUE(flow.Environment().Privacy().IsPersonalisedAdsRefused());
        flow.Start();
        flow.Seconds(3.0);
        // With the status already Obtained the form stays away, even though one is available.
        EXPECT_EQ(log.Count(PREFIX + "OnConsentInfoUpdated - available: True, status: Obtained."), 1u);
        EXPECT_FALSE(flow.IsFormOnScreen());
        flow.Sdk().Reset();
        EXPECT_FALSE(flow.Sdk().CanRequestAds());
    }
    // A third run on the same data shows that the reset reached the stored decision and not just
    // the memory of the second run. It is not started, so no update can change the status first.
    ConsentFlowFixture flow({"ump.geography=eea"}, "en_US", data.Path());
    EXPECT_EQ(flow.Sdk().GetConsentStatus(), ConsentStatus::Unknown);
}

}  // namespace consent_flow_test

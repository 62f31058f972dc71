/*
 * Drives the consent SDK directly, without the flow, to check that empty completions do no harm.
 * One test goes through update, load, show and choice, and the other makes an update under a
 * broken profile; both expect no logged errors from those calls.
 */
#include "platform/ump/UmpSdk.h"

#include <memory>

#include <gtest/gtest.h>

#include "tests/consent/ConsentFlowFixture.h"
#include "tests/support/LogCapture.h"

namespace ump_sdk_test {

using dressup_test::ConsentFlowFixture;

// Callers that want the side effect alone pass no completion; calling it would fail the SDK's report.
TEST(UmpSdk, EmptyCompletionsAreNotCalledAndTheUpdateStillApplies) {
    dressup_test::LogCapture log;
    ConsentFlowFixture flow({"ump.geography=eea"});
    flow.Sdk().RequestConsentInfoUpdate({}, {});
    flow.Seconds(2.0);
    EXPECT_EQ(flow.Sdk().GetConsentStatus(), ConsentStatus::Required);
    ASSERT_TRUE(flow.Sdk().IsConsentFormAvailable());

    flow.Sdk().LoadConsentForm({});
    std::shared_ptr<ConsentForm> form;
    // The load above has no completion to hand its form to, so a second load fetches one that the
    // test can show.
    flow.Sdk().LoadConsentForm([&form](std::shared_ptr<ConsentForm> loaded, std::optional<FormError>) { form = loaded; });
    flow.Seconds(2.0);
    ASSERT_NE(form, nullptr);
    form->Show({});
    flow.Frames(2);
    ASSERT_TRUE(flow.IsFormOnScreen());
    form->Show({});  // refused: already used
    flow.Choose(true);
    flow.Seconds(1.0);
    EXPECT_EQ(flow.Sdk().GetConsentStatus(), ConsentStatus::Obtained);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST(UmpSdk, ABrokenProfileAnswersAnEmptyUpdateWithNothing) {
    // The key is spelt differently from the one in the test above, which is what breaks the
    // profile; the status then stays Unknown.
    ConsentFlowFixture flow({"ump.geografy=eea"});
    dressup_test::LogCapture log;  // after the profile's own error
    flow.Sdk().RequestConsentInfoUpdate({}, {});
    flow.Seconds(1.0);
    EXPECT_EQ(flow.Sdk().GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace ump_sdk_test

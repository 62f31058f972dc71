/*
 * Drives the command channel from both sides over a page that records calls. Messages from the
 * page enter through PageMessenger by object name and entry point, and come out either as events
 * collected in received or as answers to stored request callbacks. Requests made on the service
 * are checked as function names in page.calls. Input the service can't use must raise no event and
 * leave a log line.
 */
#include "webbridge/ExternalCmdsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/PageMessenger.h"
#include "tests/support/BindingResolver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingHostingPage.h"

namespace external_cmds_test {

using dressup_test::LogCapture;

// The service on its own object, as the container makes it, over a page that records calls.
class ExternalCmds : public ::testing::Test {
protected:
    // The page is bound and the resolver installed before AddComponent, so both are in place when
    // the service is made.
    ExternalCmds() : world(World::CreateManual()) {
        resolver.Bind<IHostingPage>(page);
        world->SetInstanceResolver(&resolver);
        service = &world->CreateObject(ExternalCmdsService::OBJECT_NAME).AddComponent<ExternalCmdsService>();
        service->SubscribeOnExternalCmdRecieved(
            [this](ExternalRecieveCmdId id, const std::string& data) { received.emplace_back(id, data); });
    }
    // Shutting down in the body keeps the page, the resolver and received alive for it; members
    // are destroyed only afterwards.
    ~ExternalCmds() override { world->Shutdown(); }

    // The result tells whether the object and its entry point were found, not whether the value
    // was accepted: an unparsable command still gives true.
    bool Send(std::string_view entryPoint, const PageValue& value) {
        return PageMessenger::SendMessage(*world, ExternalCmdsService::OBJECT_NAME, entryPoint, value);
    }

    dressup_test::RecordingHostingPage page;
    dressup_test::BindingResolver resolver;
    std::unique_ptr<World> world;
    ExternalCmdsService* service = nullptr;
    std::vector<std::pair<ExternalRecieveCmdId, std::string>> received;
};

// Text must be a member's exact name or its plain number, with 14 accepted and 15 refused. A
// refusal is nullopt and not None, because None is itself a valid result of "None" and "0".
TEST(ExternalCmdsParse, NamesInExactCaseAndNumbersOfMembersParseNothingElseDoes) {
    const std::vector<std::pair<std::string, std::optional<ExternalRecieveCmdId>>> cases = {
        {"OnAdsRewardClose", ExternalRecieveCmdId::OnAdsRewardClose},
        {"11", ExternalRecieveCmdId::OnAdsRewardClose},
        {"None", ExternalRecieveCmdId::None},
        {"0", ExternalRecieveCmdId::None},
        {"14", ExternalRecieveCmdId::OnRateState},
        {"onadsrewardclose", std::nullopt},
        {"OnAdsRewardClose ", std::nullopt},
        {" 11", std::nullopt},
        {"11x", std::nullopt},
        {"15", std::nullopt},
        {"-1", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ExternalCmdsService::ParseCmd(text), expected) << "'" << text << "'";
    }
}

TEST_F(ExternalCmds, ANameAndItsNumberRaiseTheSameEventLowerCaseIsLoggedQuoted) {
    LogCapture log;
    EXPECT_TRUE(Send("Recieve", std::string("OnAdsRewardClose")));
    EXPECT_TRUE(Send("Recieve", std::string("11")));
    // A number from the page works like its text form as long as it is whole and belongs to a
    // member.
    EXPECT_TRUE(Send("Recieve", 11.0));
    EXPECT_TRUE(Send("Recieve", std::string("onadsrewardclose")));
    // The refused numbers are a fraction, a whole number past the members, and one far outside the
    // integer range, which can't be cast to an integer without a range check first.
    EXPECT_TRUE(Send("Recieve", 11.5));
    EXPECT_TRUE(Send("Recieve", 40.0));
    EXPECT_TRUE(Send("Recieve", 1e300));
    std::vector<std::pair<ExternalRecieveCmdId, std::string>> expected(3, {ExternalRecieveCmdId::OnAdsRewardClose, ""});
    EXPECT_EQ(received, expected);
    // Text is quoted in the log and numbers are not, so the line also shows which type the page
    // sent.
    EXPECT_EQ(log.Count("ExternalCmdsService: Cannot parse cmd'onadsrewardclose'"), 1u);
    EXPECT_EQ(log.Count("ExternalCmdsService: Cannot parse cmd11.5"), 1u);
    // With 17 significant digits, enough to tell any double from its neighbours, 1e300 prints with
    // a trailing 1.
    EXPECT_EQ(log.Count("ExternalCmdsService: Cannot parse cmd1.0000000000000001e+300"), 1u);
    EXPECT_EQ(log.Count("ExternalCmdsService: Cannot parse cmd40"), 1u);
}

TEST_F(ExternalCmds, ThePagesTextIsLoggedBoundedAndPrintable) {
    LogCapture log;
    // The escape byte, "[31m", "red" and the newline make 9 bytes, so with 5000 letters the text
    // has the 5009 bytes the log must state.
    std::string hostile = "\x1b[31mred\n" + std::string(5000, 'A');
    Send("Recieve", hostile);
    std::vector<std::string> warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_LT(warnings.front().size(), 260u);
    EXPECT_EQ(warnings.front().find('\x1b'), std::string::npos);
    EXPECT_EQ(warnings.front().find('\n'), std::string::npos);
    // Each control byte becomes a four-character escape, while the printable characters around it
    // stay as they are.
    EXPECT_NE(warnings.front().find("\\x1B[31mred\\x0A"), std::string::npos) << warnings.front();
    EXPECT_NE(warnings.front().find("(5009 bytes)"), std::string::npos) << warnings.front();
    EXPECT_TRUE(received.empty());
}

TEST_F(ExternalCmds, TextEntryPointsRaiseTheirIdWithTheData) {
    Send("SetCurrentLanguage", std::string("ru"));
    Send("SetDomain", std::string("games.example"));
    Send("OnAdsRewardFailed", std::string("no fill"));
    // Recieve carries only the command, so its event has empty data, unlike the entry points
    // above.
    Send("Recieve", std::string("Focused"));
    std::vector<std::pair<ExternalRecieveCmdId, std::string>> expected = {
        {ExternalRecieveCmdId::SetCurrentLanguage, "ru"},
        {ExternalRecieveCmdId::SetDomain, "games.example"},
        {ExternalRecieveCmdId::OnAdsRewardFailed, "no fill"},
        {ExternalRecieveCmdId::Focused, ""},
    };
    EXPECT_EQ(received, expected);
}

TEST_F(ExternalCmds, UnknownEntryPointsAndWrongArgumentsAreLoggedAndChangeNothing) {
    LogCapture log;
    // ShowAdsReward is a command the service sends to the page, so it is no entry point for the
    // page to call.
    EXPECT_FALSE(Send("ShowAdsReward", std::string("x")));
    // The entry point exists, so the send succeeds; the service itself refuses the number and logs
    // it.
    EXPECT_TRUE(Send("SetDomain", 5.0));
    EXPECT_FALSE(PageMessenger::SendMessage(*world, "NoSuchObject", "Recieve", std::string("Focused")));
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(log.Count("PageMessenger - 'ExternalCmdsService' has no entry point 'ShowAdsReward'"), 1u);
    EXPECT_EQ(log.Count("ExternalCmdsService: SetDomain takes a text, not 5"), 1u);
    EXPECT_EQ(log.Count("PageMessenger - no active object 'NoSuchObject' for 'Recieve'"), 1u);
}

// Two functions on the page differ from the method's name: TryToLogin calls ShowAutentification
// and ShowRateNativeDialog calls ShowRateNative. A null callback doesn't hold the request back.
TEST_F(ExternalCmds, EachRequestCallsThePageFunctionNamedAfterItsCommand) {
    service->Send(ExternalSendingCmdId::GetCurrentLanguage);
    service->GetAutentificationState(nullptr);
    service->TryToLogin(nullptr);
    service->GetRateAvailiableState(nullptr);
    service->ShowRateNativeDialog();
    service->Send(ExternalSendingCmdId::ShowAdsReward);
    std::vector<std::string> expected = {"GetCurrentLanguage",     "GetAutentificationState", "ShowAutentification",
                                         "GetRateAvailiableState", "ShowRateNative",          "ShowAdsReward"};
    EXPECT_EQ(page.calls, expected);
    EXPECT_TRUE(service->IsPageConnected());
    // The connection isn't remembered from the earlier call, so the answer changes as soon as the
    // page is gone.
    page.present = false;
    EXPECT_FALSE(service->IsPageConnected());
}

// Answers compare with "true" exactly; a second request replaces the first one's callback, and
// the callback is kept after it answered.
TEST_F(ExternalCmds, RequestCallbacksGetExactTrueOnlyTheLatestRequestIsAnswered) {
    std::vector<std::string> answers;
    // Tags each answer with the request's name, so one list shows both the order and the callback
    // that ran. The name is captured by value because the callback outlives this call.
    auto recordAs = [&answers](std::string name) {
        return [&answers, name](bool result) { answers.push_back(name + (result ? ":true" : ":false")); };
    };
    service->GetAutentificationState(recordAs("first"));
    service->GetAutentificationState(recordAs("second"));
    Send("SetUserAutentificatedState", std::string("true"));
    Send("SetUserAutentificatedState", std::string("True"));
    service->TryToLogin(recordAs("login"));
    Send("OnAutentificationClose", std::string("true"));
    service->GetRateAvailiableState(recordAs("rate"));
    Send("SetRateAvailiableState", std::string("true"));
    Send("SetRateAvailiableState", std::string("1"));
    Send("SetRateAvailiableState", std::string(""));
    std::vector<std::string> expected = {"second:true", "second:false", "login:true", "rate:true", "rate:false", "rate:false"};
    EXPECT_EQ(answers, expected);
    // Replies go to the request's callback alone and raise no event for subscribers.
    EXPECT_TRUE(received.empty());
}

// With no callback stored, a reply is dropped silently: its entry point is still found, but
// nothing is raised or logged.
TEST_F(ExternalCmds, RepliesWithoutARequestAreIgnored) {
    LogCapture log;
    EXPECT_TRUE(Send("SetUserAutentificatedState", std::string("true")));
    EXPECT_TRUE(Send("OnAutentificationClose", std::string("true")));
    EXPECT_TRUE(Send("SetRateAvailiableState", std::string("true")));
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(log.Warnings().empty());
}

}  // namespace external_cmds_test

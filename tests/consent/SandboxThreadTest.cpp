/*
 * Runs the consent flow and the sandbox ad network with worker threading and checks that their
 * results still arrive on the main thread. Reports start on a worker, go through
 * MainThreadDispatcher, and take effect as the fixture steps frames. The ad test also records the
 * thread each report came from and the order in which the queue delivered them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/core/MainThreadDispatcher.h"
#include "platform/sandbox/SandboxAdNetwork.h"
#include "tests/consent/ConsentFlowFixture.h"
#include "tests/support/LogCapture.h"

namespace sandbox_thread_test {

using dressup_test::ConsentFlowFixture;

// The stand-ins on their own worker threads: every report is made there and handed to the main
// thread through the dispatcher, so nothing but the dispatcher's queue is shared.
TEST(SandboxThreads, TheConsentFlowRunsOverTheSdkWorker) {
    dressup_test::LogCapture log;
    ConsentFlowFixture flow({"ump.geography=eea"}, "en_US", {}, SandboxScheduler::Threading::Worker);
    flow.Start();
    flow.Seconds(2.0);
    // Choose needs a form, so the test must stop here if none came up.
    ASSERT_TRUE(flow.IsFormOnScreen());
    flow.Choose(false);
    flow.Seconds(1.0);
    // Refusing is an answer too, so the status is Obtained just as after agreeing.
    EXPECT_EQ(flow.Sdk().GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(log.Count("AdmobConsentManager - OnShowConsentFrom"), 1u);
    EXPECT_TRUE(flow.Consent().HasLoadedForm());
}

TEST(SandboxThreads, AdReportsComeOnTheWorkerAndReachTheMainThreadInOrder) {
    ConsentFlowFixture flow({"gma.ads.rewarded.fill=1", "gma.ads.rewarded.seconds=0", "gma.ads.rewarded.reward=afterClose"},
                            "en_US", {}, SandboxScheduler::Threading::Worker);
    // Start is not called in this test; the fixture serves for its world, dispatcher and
    // environment.
    SandboxAdNetwork network(flow.Environment(), "gma", "AdMob");
    const std::thread::id mainThread = std::this_thread::get_id();
    // Starts true and is combined with each check, so a single report made on the main thread
    // leaves it false for good.
    std::atomic<bool> offMain{true};
    std::vector<std::string> reports;  // main thread only
    auto onMain = [&](std::string what) {
        // The name is copied because the parameter is gone by the time the returned callback runs.
        return [&, what] {
            offMain = offMain && std::this_thread::get_id() != mainThread;
            MainThreadDispatcher::Enqueue([&reports, what] { reports.push_back(what); });
        };
    };
    // The trailing call runs the callback at once, so the thread check sees the thread that made
    // the report.
    network.Initialize([&](std::optional<SandboxError> error) { onMain(error ? "init failed" : "initialised")(); });
    network.Load(SandboxAdKind::Rewarded, [&](std::optional<SandboxError> error) { onMain(error ? "no fill" : "loaded")(); });
    flow.Seconds(3.0);
    ASSERT_EQ(reports, (std::vector<std::string>{"initialised", "loaded"}));
    SandboxAdNetwork::ShowListener listener{onMain("opened"), [&](SandboxError) { onMain("failed")(); }, onMain("rewarded"),
                                            onMain("closed")};
    network.Show(SandboxAdKind::Rewarded, SandboxRequestTags{true, "G", false}, listener);
    flow.Frames(2);
    SceneObject* root = flow.GetWorld().Find(TestAdOverlay::ROOT_NAME);
    ASSERT_NE(root, nullptr);
    SceneObject* close = nullptr;
    for (const auto& child : root->Children()) {
        if (child->Name().starts_with("TestAd_")) {
            close = child->FindChild("Close");
        }
    }
    ASSERT_NE(close, nullptr);
    close->GetComponent<Button>()->OnClick().Invoke();
    flow.Seconds(1.0);
    // With the reward set to afterClose, "closed" comes before "rewarded".
    EXPECT_EQ(reports, (std::vector<std::string>{"initialised", "loaded", "opened", "closed", "rewarded"}));
    EXPECT_TRUE(offMain);
}

}  // namespace sandbox_thread_test

/*
 * Checks when, in what order and on which thread SandboxScheduler runs posted reports, and what
 * becomes of them once it stops. With manual timing the clock moves by what Advance is given, so
 * those tests need no sleeping. The parameterised tests hold inline and worker threading to the
 * same results.
 */
#include "platform/sandbox/SandboxScheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace sandbox_scheduler_test {

using Threading = SandboxScheduler::Threading;
using Timing = SandboxScheduler::Timing;

// Holds no state of its own; the parameter picks the threading, so each TEST_P below runs once per
// mode.
class ManualTimeline : public testing::TestWithParam<Threading> {};

// The same order whether reports run on the caller's thread or the worker: by due time, then by
// posting, with what a report posts for "now" run in the same step.
TEST_P(ManualTimeline, ReportsRunInDueOrderOnlyWhenTimeReachesThem) {
    SandboxScheduler scheduler("test", Timing::Manual, GetParam());
    std::vector<std::string> ran;  // touched by one thread at a time: Advance waits for the worker
    scheduler.Post(1.0, [&] { ran.push_back("b"); });
    // "a" runs at 0.5 and posts "a+" with no delay, so it is due at 0.5 too and must run within
    // the same Advance.
    scheduler.Post(0.5, [&] {
        ran.push_back("a");
        scheduler.Post(0.0, [&] { ran.push_back("a+"); });
    });
    scheduler.Post(1.0, [&] { ran.push_back("c"); });
    scheduler.Advance(0.4);
    EXPECT_TRUE(ran.empty());
    scheduler.Advance(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "a+"}));
    scheduler.Advance(10.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "a+", "b", "c"}));
    EXPECT_EQ(scheduler.PendingCount(), 0u);
    EXPECT_DOUBLE_EQ(scheduler.Now(), 10.5);
}

TEST_P(ManualTimeline, AFailingReportIsLoggedAndTheOthersStillRun) {
    SandboxScheduler scheduler("test", Timing::Manual, GetParam());
    int ran = 0;
    // The exception must not escape Advance or end the worker, or the second report would never be
    // counted.
    scheduler.Post(0.0, [] { throw std::runtime_error("boom"); });
    scheduler.Post(0.0, [&] { ++ran; });
    scheduler.Advance(0.0);
    EXPECT_EQ(ran, 1);
}

TEST_P(ManualTimeline, StoppedItRunsNothingMoreAndDropsWhatIsPostedLater) {
    SandboxScheduler scheduler("test", Timing::Manual, GetParam());
    int ran = 0;
    scheduler.Post(0.0, [&] { ++ran; });
    scheduler.Post(1.0, [&] { ++ran; });
    scheduler.Advance(0.0);
    // Drops the report due at 1.0. The second Stop further down shows that stopping twice is
    // allowed.
    scheduler.Stop();
    scheduler.Post(0.0, [&] { ++ran; });
    scheduler.Advance(5.0);
    scheduler.Stop();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(scheduler.PendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sandbox, ManualTimeline, testing::Values(Threading::Inline, Threading::Worker));

TEST(SandboxScheduler, WorkerReportsRunOffTheCallersThread) {
    SandboxScheduler scheduler("test", Timing::Manual, Threading::Worker);
    std::atomic<bool> onWorker{false};
    // Asked inside the report, because the answer depends on the calling thread.
    scheduler.Post(0.0, [&] { onWorker = scheduler.IsWorkerThread(); });
    scheduler.Advance(0.0);
    EXPECT_TRUE(onWorker);
    EXPECT_FALSE(scheduler.IsWorkerThread());
}

TEST(SandboxScheduler, ReportsNotYetDueAreDroppedWhenItGoes) {
    // The report shares ownership of the counter, which is read after the scheduler is gone.
    auto ran = std::make_shared<std::atomic<int>>(0);
    {
        SandboxScheduler scheduler("test", Timing::RealTime, Threading::Worker);
        // Due in an hour of real time, so the test would hang if destruction waited for it.
        scheduler.Post(3600.0, [ran] { ++*ran; });
    }
    EXPECT_EQ(*ran, 0);
}

}  // namespace sandbox_scheduler_test

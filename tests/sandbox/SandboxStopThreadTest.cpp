#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "platform/engine/core/World.h"
#include "platform/sandbox/SandboxEnvironment.h"
#include "platform/sandbox/SandboxScheduler.h"
#include "tests/sandbox/RecordingAdPresenter.h"

namespace sandbox_stop_thread_test {

using Threading = SandboxScheduler::Threading;
using Timing = SandboxScheduler::Timing;

// A report that schedules the next as it runs, stopped at whatever point the worker is at: in a
// report (whose next one is then turned away) or between two (whose next one is dropped).
TEST(SandboxStop, AWorkerThatKeepsReportingEndsWithNothingLeftToRun) {
    for (int round = 0; round < 20; ++round) {
        SandboxScheduler scheduler("test", Timing::RealTime, Threading::Worker);
        std::atomic<int> ran{0};
        std::function<void()> report = [&] {
            ++ran;
            scheduler.Post(0.0, report);
        };
        scheduler.Post(0.0, report);
        while (ran < 1 + round % 4) {
            std::this_thread::yield();
        }
        scheduler.Stop();
        EXPECT_EQ(scheduler.PendingCount(), 0u) << "round " << round;
    }
}

// A report may ask for another stand-in's worker while the workers stop; one made after the stop
// is born stopped.
TEST(SandboxStop, StoppedWorkersStaySoForStandInsThatComeLater) {
    std::unique_ptr<World> world = World::CreateManual();
    SandboxSettings settings;
    settings.seed = 7;
    SandboxEnvironment sandbox(*world, SandboxProfileSet(), settings, std::make_unique<RecordingAdPresenter>());
    SandboxScheduler& gma = sandbox.Scheduler("gma");
    std::atomic<int> asked{0};
    std::function<void()> report = [&] {
        sandbox.Scheduler("kidoz");
        ++asked;
        gma.Post(0.0, report);
    };
    gma.Post(0.0, report);
    while (asked < 3) {
        std::this_thread::yield();
    }
    sandbox.StopWorkers();
    for (const char* sdk : {"gma", "kidoz", "unityads"}) {
        SandboxScheduler& worker = sandbox.Scheduler(sdk);
        worker.Post(3600.0, [] {});
        EXPECT_EQ(worker.PendingCount(), 0u) << sdk;
    }
}

}  // namespace sandbox_stop_thread_test

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/IMainThreadExecutor.h"
#include "composition/GameApp.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/sandbox/SandboxEnvironment.h"
#include "tests/composition/HeadlessOptions.h"
#include "tests/support/TempDir.h"

namespace {

// What the SDK workers' reports saw, read after the game stopped.
struct ReportStream {
    std::atomic<bool> dispatcherGoing{false};
    std::atomic<int> reports{0};
    std::atomic<int> afterDispatcherWent{0};
};

// Rides on the main-thread dispatcher's own object: it hears of the end before the dispatcher is freed.
class ShutdownMarker final : public Component {
    COMPONENT(ShutdownMarker, Component)

public:
    std::shared_ptr<ReportStream> stream;

protected:
    void OnDestroy() override {
        if (stream != nullptr) {
            stream->dispatcherGoing = true;
        }
    }
};

// An SDK that never stops reporting: each report hands work to the main thread, as every adapter
// does from its SDK's thread, then schedules the next.
void KeepReporting(SandboxScheduler& worker, IMainThreadExecutor& executor, const std::shared_ptr<ReportStream>& stream) {
    worker.Post(0.0002, [&worker, &executor, stream] {
        if (stream->dispatcherGoing) {
            ++stream->afterDispatcherWent;
        }
        executor.ExecuteInMainThread([] {});
        ++stream->reports;
        KeepReporting(worker, executor, stream);
    });
}

std::vector<std::string> QuickSdks() {
    std::vector<std::string> overrides{"gma.init.latency=[0.001,0.003]", "ump.update.latency=[0.001,0.003]",
                                       "unityads.init.latency=[0.001,0.003]", "kidoz.init.latency=[0.001,0.003]"};
    for (const char* sdk : {"gma", "unityads", "kidoz"}) {
        for (const char* kind : {"banner", "interstitial", "rewarded"}) {
            overrides.push_back(std::string(sdk) + ".ads." + kind + ".latency=[0.001,0.003]");
        }
    }
    return overrides;
}

// A real-time game whose SDK stand-ins report on their own threads: stopping it while reports
// are on their way must never let one reach a service the world's shutdown already destroyed.
TEST(StopWhileSdksReport, NoReportRunsOnceTheMainThreadDispatcherIsGoing) {
    constexpr int ROUNDS = 8;
    for (int round = 0; round < ROUNDS; ++round) {
        TempDir data;
        LaunchOptions options = HeadlessOptions(data.Path());
        options.dt.reset();
        options.sandboxSet = QuickSdks();
        GameApp app(options);
        ASSERT_TRUE(app.Start());
        auto stream = std::make_shared<ReportStream>();
        IMainThreadExecutor& executor = app.Container().Resolve<IMainThreadExecutor>();
        dynamic_cast<Component&>(executor).GetSceneObject().AddComponent<ShutdownMarker>().stream = stream;
        SandboxEnvironment& sandbox = app.Container().Resolve<SandboxEnvironment>();
        for (const char* sdk : {"gma", "ump", "unityads", "kidoz"}) {
            KeepReporting(sandbox.Scheduler(sdk), executor, stream);
        }
        // The game's own adapters take their reports meanwhile; the stop comes at a varying point.
        const int wanted = 16 + 40 * (round % 3);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (stream->reports < wanted && std::chrono::steady_clock::now() < deadline) {
            ASSERT_TRUE(app.Tick());
        }
        ASSERT_GE(stream->reports, wanted) << "round " << round;
        app.Stop();
        EXPECT_TRUE(stream->dispatcherGoing) << "round " << round;
        EXPECT_EQ(stream->afterDispatcherWent, 0) << "round " << round;
    }
}

}  // namespace

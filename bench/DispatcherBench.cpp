/*
 * Measures how fast the dispatcher takes in and runs work posted by several threads at once. The
 * posters share the dispatcher's static queue, and the main thread steps the world until each
 * action has run.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/core/MainThreadDispatcher.h"
#include "platform/engine/core/World.h"

namespace {

constexpr int THREADS = 8;
constexpr int ACTIONS = 100000;

// 100,000 actions posted from 8 threads while the main thread drains them frame by frame.
void BM_Post100kActionsFrom8ThreadsAndDrain(benchmark::State& state) {
    auto world = World::CreateManual();
    // Without this component nothing would drain the queue, and the waiting loop below would never
    // end.
    world->CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    for (auto _ : state) {
        // A plain int is enough: the actions that raise it run inside Step, on the same thread
        // that reads it.
        int ran = 0;
        std::vector<std::thread> posters;
        for (int thread = 0; thread < THREADS; ++thread) {
            posters.emplace_back([&ran] {
                // Each thread posts 100,000 / 8 = 12,500 actions. THREADS has to divide ACTIONS
                // exactly, or fewer would be posted than the loop below waits for.
                for (int i = 0; i < ACTIONS / THREADS; ++i) {
                    MainThreadDispatcher::Enqueue([&ran] { ++ran; });
                }
            });
        }
        while (ran < ACTIONS) {
            world->Step(1.0 / 60.0);
        }
        for (auto& poster : posters) {
            poster.join();
        }
        world->Step(1.0 / 60.0);  // the wrapping routines end one frame after their action
        benchmark::DoNotOptimize(ran);
    }
    state.SetItemsProcessed(state.iterations() * ACTIONS);
}
// Wall-clock time is used because the main thread's CPU time would leave out the posting threads.
BENCHMARK(BM_Post100kActionsFrom8ThreadsAndDrain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

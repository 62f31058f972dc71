/*
 * Tests the dispatcher's queue with real threads: workers post while the main thread steps a
 * manual World that holds the dispatcher. The first test checks that nothing is lost, doubled or
 * reordered per poster under load. The second checks that a worker can block on an AsyncResult
 * until the main thread has run its action.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/MainThreadDispatcher.h"
#include "platform/engine/core/World.h"

namespace {

constexpr int POSTING_THREADS = 8;
constexpr int ACTIONS_PER_THREAD = 2000;

TEST(MainThreadDispatcherThreads, ActionsPostedFromManyThreadsRunOnceEachInPostingOrderOnTheMainThread) {
    auto world = World::CreateManual();
    world->CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    const std::thread::id mainThread = std::this_thread::get_id();

    // Only the main thread touches these; posters only capture values.
    std::vector<std::vector<int>> seen(POSTING_THREADS);
    int offMainThread = 0;
    std::atomic<int> postersDone{0};

    std::vector<std::thread> posters;
    for (int thread = 0; thread < POSTING_THREADS; ++thread) {
        posters.emplace_back([thread, &seen, &offMainThread, &postersDone, mainThread] {
            for (int i = 0; i < ACTIONS_PER_THREAD; ++i) {
                // `thread` and `i` are captured by value because the action usually runs after the
                // loop has moved on.
                MainThreadDispatcher::Enqueue([thread, i, &seen, &offMainThread, mainThread] {
                    if (std::this_thread::get_id() != mainThread) {
                        ++offMainThread;
                    }
                    seen[static_cast<std::size_t>(thread)].push_back(i);
                });
            }
            postersDone.fetch_add(1);
        });
    }
    // The posters are checked before the queue: once all are done nothing new can arrive, so an
    // empty queue is final. Reading the count first could miss a late post.
    while (postersDone.load() < POSTING_THREADS || MainThreadDispatcher::PendingCount() > 0) {
        world->Step(0.016);
    }
    for (auto& poster : posters) {
        poster.join();
    }
    // Gives a leftover or repeated action one more frame to show up in the sizes checked below.
    world->Step(0.016);

    EXPECT_EQ(offMainThread, 0);
    for (int thread = 0; thread < POSTING_THREADS; ++thread) {
        const auto& order = seen[static_cast<std::size_t>(thread)];
        ASSERT_EQ(order.size(), static_cast<std::size_t>(ACTIONS_PER_THREAD)) << "thread " << thread;
        // Order is promised per poster only; how the threads interleave is left open.
        for (int i = 0; i < ACTIONS_PER_THREAD; ++i) {
            ASSERT_EQ(order[static_cast<std::size_t>(i)], i) << "thread " << thread;
        }
    }
}

TEST(MainThreadDispatcherThreads, AsyncResultWaitedForOnAWorkerCompletesWhenTheMainThreadRunsIt) {
    auto world = World::CreateManual();
    world->CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    std::atomic<bool> workerSawResult{false};
    std::atomic<bool> posted{false};
    std::thread worker([&workerSawResult, &posted] {
        AsyncResult<bool> result = MainThreadDispatcher::EnqueueAsync([] {});
        posted = true;
        workerSawResult = result.Get();
    });
    // The single step below must find the action already queued. Stepping too early would drain
    // nothing, leave Get waiting and make the join hang.
    while (!posted.load()) {
        std::this_thread::yield();
    }
    world->Step(0.016);
    worker.join();
    EXPECT_TRUE(workerSawResult.load());
}

}  // namespace

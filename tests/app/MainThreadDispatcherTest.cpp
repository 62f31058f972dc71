/*
 * Exercises the queue that carries work from other threads to the main one. Enqueue, EnqueueAsync
 * and ExecuteInMainThread add actions, and a MainThreadDispatcher component in a World runs them
 * when that world is stepped. Worlds are created in manual mode, so each Step call is one frame
 * and a test decides exactly when a drain happens. Since the queue outlives worlds and components,
 * the fixture empties it around each test.
 */
#include "app/core/MainThreadDispatcher.h"

#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/di/DiContainer.h"
#include "platform/engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace {

// The queue is process-wide, so every test starts and ends with it empty.
class MainThreadDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { DrainLeftovers(); }
    void TearDown() override { DrainLeftovers(); }

    // Empties the queue by running what is left: a throwaway world gets its own dispatcher and is
    // stepped.
    static void DrainLeftovers() {
        auto world = World::CreateManual();
        world->CreateObject("Drain").AddComponent<MainThreadDispatcher>();
        // The bound keeps an action that reposts itself from holding the fixture here forever.
        for (int i = 0; i < 10 && MainThreadDispatcher::PendingCount() > 0; ++i) {
            world->Step(0.016);
        }
    }

    // Has no dispatcher yet; each test adds one at the moment it needs it.
    std::unique_ptr<World> _world = World::CreateManual();
    std::thread::id _mainThread = std::this_thread::get_id();
};

// Counts one frame per resumption and never finishes, so the counter must stay alive for as long
// as the world is stepped.
Routine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_await NextFrame{};
    }
}

TEST_F(MainThreadDispatcherTest, ActionPostedBeforeTheDispatcherExistsRunsOnceOnTheMainThreadAfterFirstResolve) {
    std::vector<std::thread::id> ranOn;
    std::thread poster([&ranOn] { MainThreadDispatcher::Enqueue([&ranOn] { ranOn.push_back(std::this_thread::get_id()); }); });
    // Joining first guarantees that the action is queued before the first step, with no dispatcher
    // anywhere.
    poster.join();

    _world->Step(0.016);
    EXPECT_TRUE(ranOn.empty()) << "nothing drains before the executor is made";

    DiContainer container(*_world);
    container.Bind<MainThreadDispatcher>().As<IMainThreadExecutor>().FromNewComponentOnNewObject();
    // Resolving the interface creates the component on a new object in the world; binding alone
    // was only the recipe.
    container.Resolve<IMainThreadExecutor>();
    // The first step drains the queue; the second would run the action again if it had not been
    // removed.
    _world->Step(0.016);
    _world->Step(0.016);

    ASSERT_EQ(ranOn.size(), 1u);
    EXPECT_EQ(ranOn.front(), _mainThread);
}

TEST_F(MainThreadDispatcherTest, RunsInPostingOrderAndActionsPostedDuringTheDrainRunInTheSameFrame) {
    auto& dispatcher = _world->CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    std::vector<std::string> ran;
    dispatcher.ExecuteInMainThread([&ran] {
        ran.push_back("A");
        MainThreadDispatcher::Enqueue([&ran] { ran.push_back("C"); });
    });
    // B is queued before the frame and C only while A runs, so C lands behind B and still belongs
    // to the same drain.
    dispatcher.ExecuteInMainThread([&ran] { ran.push_back("B"); });

    _world->Step(0.016);

    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(MainThreadDispatcherTest, FailingActionEndsOnlyItselfAndFailsItsAsyncResult) {
    _world->CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    LogCapture log;
    bool nextRan = false;
    AsyncResult<bool> failing = MainThreadDispatcher::EnqueueAsync([] { throw std::runtime_error("broken action"); });
    AsyncResult<bool> succeeding = MainThreadDispatcher::EnqueueAsync([&nextRan] { nextRan = true; });

    _world->Step(0.016);

    EXPECT_TRUE(nextRan);
    ASSERT_TRUE(failing.IsDone());
    EXPECT_TRUE(failing.IsFailed());
    // Get rethrows the action's exception. The inner handler checks its message, then throws it on
    // so that EXPECT_THROW can check the type.
    EXPECT_THROW(
        {
            try {
                failing.Get();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "broken action");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_TRUE(succeeding.Get());
}

TEST_F(MainThreadDispatcherTest, PlainFailingActionIsLoggedAndTheDrainGoesOn) {
    _world->CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    LogCapture log;
    bool nextRan = false;
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("lost network"); });
    MainThreadDispatcher::Enqueue([&nextRan] { nextRan = true; });

    _world->Step(0.016);

    EXPECT_TRUE(nextRan);
    EXPECT_TRUE(log.Contains("lost network"));
}

Routine AwaitResult(AsyncResult<bool> result, bool* seen) { *seen = co_await result; }

TEST_F(MainThreadDispatcherTest, AsyncResultCanBeAwaitedFromARoutine) {
    auto& host = _world->CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    bool seen = false;
    // The action only runs in a drain, so the routine suspends at its await and `seen` stays false
    // until frames are stepped.
    host.StartCoroutine(AwaitResult(MainThreadDispatcher::EnqueueAsync([] {}), &seen));
    EXPECT_FALSE(seen);

    // Two steps leave the routine a further frame to resume in after the one that completes the
    // result.
    _world->Step(0.016);
    _world->Step(0.016);

    EXPECT_TRUE(seen);
}

TEST_F(MainThreadDispatcherTest, QueuedRoutineStartsInTheDrainAndGoesOnOnLaterFrames) {
    _world->CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    int frames = 0;
    // Posting the routine does not start it: the first step brings it to its first NextFrame, and
    // each later step resumes it once, giving 1 and then 3.
    MainThreadDispatcher::Enqueue(CountFrames(&frames));

    _world->Step(0.016);
    EXPECT_EQ(frames, 1);
    _world->Step(0.016);
    _world->Step(0.016);
    EXPECT_EQ(frames, 3);
}

struct Chain {
    int runs = 0;
    bool stopped = false;
};

// Each link posts at most one successor, so the queue never holds more than one link of the chain.
void RepostForever(Chain* chain) {
    ++chain->runs;
    if (!chain->stopped) {
        MainThreadDispatcher::Enqueue([chain] { RepostForever(chain); });
    }
}

TEST_F(MainThreadDispatcherTest, ActionThatRepostsItselfCannotFreezeAFrame) {
    _world->CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    static Chain chain;  // outlives the test: the last link runs in the fixture's drain
    // A static keeps its values when the test is repeated in one process, so the count starts
    // afresh here.
    chain = Chain{};
    MainThreadDispatcher::Enqueue([] { RepostForever(&chain); });

    _world->Step(0.016);
    // Each round finds just the one link posted by the round before, so the number of runs equals
    // the number of rounds. The link posted in the last round waits for the next frame, hence one
    // pending action at the end.
    EXPECT_EQ(chain.runs, MainThreadDispatcher::MAX_DRAIN_ROUNDS);
    _world->Step(0.016);
    EXPECT_EQ(chain.runs, 2 * MainThreadDispatcher::MAX_DRAIN_ROUNDS);
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 1u);
    // Lets the link still queued run in TearDown without posting another; otherwise the queue
    // would not be empty for the next test.
    chain.stopped = true;
}

TEST_F(MainThreadDispatcherTest, MainThreadActionWaitingForAWorkerThatPostsBackDoesNotDeadlock) {
    _world->CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    bool postedBack = false;
    // The action blocks the drain until the worker has posted. If the queue's lock were held while
    // actions run, the worker could not post and the join would never return.
    MainThreadDispatcher::Enqueue([&postedBack] {
        std::thread worker([&postedBack] { MainThreadDispatcher::Enqueue([&postedBack] { postedBack = true; }); });
        worker.join();
    });

    // The frame runs on another thread so that this one can notice a hang.
    auto frame = std::async(std::launch::async, [this] { _world->Step(0.016); });
    if (frame.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the drain deadlocked against a worker that posts back";
        // The destructor of a future from std::async waits for its task, so leaving the test
        // normally would hang as well.
        std::abort();
    }
    // Passes on an exception thrown by the frame.
    frame.get();
    EXPECT_TRUE(postedBack);
}

}  // namespace

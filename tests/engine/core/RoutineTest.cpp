/*
 * Checks how coroutine-style routines hosted by components behave inside a manually stepped world:
 * when they resume within a frame, how the wait types end, how awaited routines nest, and what
 * becomes of a failing or stopped routine. The small routines at the top write lines to the same
 * log as the component hooks, so a test can compare one ordered list and see where in the frame a
 * routine ran. A typical test makes its hosts, starts routines, empties the log, steps the world
 * and compares what was logged. Guard objects inside some routine frames count destruction, which
 * the log alone could not show.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/core/Routine.h"
#include "platform/engine/core/World.h"
#include "tests/engine/core/TestComponents.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using namespace core_test;

// Writes into the log that the component hooks use, so routine lines and lines such as
// "host.Update" appear in true order relative to each other.
void Note(const std::string& line) { HookLog().push_back(line); }

// Counts destroyed routine frames, to see that stopped routines are really ended.
struct FrameGuard {
    // Points at a counter in the test body, so the count can still be read after the frame holding
    // this guard is gone.
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

// Ends in the same step that logs its last line: with frames = 2 it logs "r.begin" at the start,
// "r.1" in the first step, then "r.2" and the end in the second. The name is taken by value
// because a coroutine keeps its parameters in its own frame; a reference to the caller's temporary
// would dangle after the first wait.
Routine Frames(std::string name, int frames) {
    Note(name + ".begin");
    for (int i = 1; i <= frames; ++i) {
        co_await NextFrame{};
        Note(name + "." + std::to_string(i));
    }
}

// The loop has no exit, so the guard's count can rise only when something outside destroys the
// suspended frame.
Routine Guarded(std::string name, int* destroyed) {
    FrameGuard guard{destroyed};
    for (int i = 1;; ++i) {
        co_await NextFrame{};
        Note(name + "." + std::to_string(i));
    }
}

// Shares its counter with GuardedParent, so a total of 2 means that both frames of the chain were
// destroyed.
Routine GuardedChild(int* destroyed) {
    FrameGuard guard{destroyed};
    for (;;) {
        co_await NextFrame{};
    }
}

Routine GuardedParent(int* destroyed) {
    FrameGuard guard{destroyed};
    // The child never returns, so the parent stays suspended here until the chain is stopped from
    // outside, and the line below must not be logged.
    co_await GuardedChild(destroyed);
    Note("parent.unreachable");
}

// Ends its own host part-way through a step, as a "close this panel" routine does.
Routine EndsOwnHost(Component* host, bool destroy) {
    // Waiting first moves the ending into a world step. Without it the host would be ended while
    // StartCoroutine is still running.
    co_await NextFrame{};
    if (destroy) {
        host->GetWorld().Destroy(host->GetSceneObject());
    } else {
        host->GetSceneObject().SetActive(false);
    }
    // Runs after the host was ended, and from here on the body no longer uses the host pointer.
    // The tests expect this line to be logged.
    Note("rest of step");
    // Suspends after the host has ended; the tests expect the routine never to come back from this
    // wait.
    co_await NextFrame{};
    Note("next frame");
}

Routine GameSeconds(std::string name, double seconds) {
    co_await WaitForSeconds{seconds};
    Note(name + ".done");
}

Routine RealSeconds(std::string name, double seconds) {
    co_await WaitForSecondsRealtime{seconds};
    Note(name + ".done");
}

Routine Until(std::string name, const bool* flag) {
    // The lambda copies the pointer and not the bool, so a check reads the current value of the
    // test's variable. That variable has to outlive the wait.
    co_await WaitUntil{[flag] { return *flag; }};
    Note(name + ".done");
}

Routine While(std::string name, const bool* flag) {
    co_await WaitWhile{[flag] { return *flag; }};
    Note(name + ".done");
}

// With framesFirst = 0 the loop is skipped and the throw happens before any wait, so it occurs
// within StartCoroutine; with 1 it happens in the first step.
Routine Throws(std::string name, int framesFirst) {
    for (int i = 0; i < framesFirst; ++i) {
        co_await NextFrame{};
    }
    Note(name + ".throw");
    throw std::runtime_error(name + " failed");
}

// With frames = 0 it never suspends, so an awaiting caller goes on in the same step. A failing
// child throws after its last numbered line and skips "child.end".
Routine Child(int frames, bool fail) {
    Note("child.begin");
    for (int i = 1; i <= frames; ++i) {
        co_await NextFrame{};
        Note("child." + std::to_string(i));
    }
    if (fail) {
        throw std::runtime_error("child failed");
    }
    Note("child.end");
}

Routine Parent(int childFrames, bool childFails) {
    Note("parent.begin");
    try {
        // An exception thrown by the child comes out of this co_await, so the ordinary catch below
        // handles it and "parent.after" is skipped.
        co_await Child(childFrames, childFails);
        Note("parent.after");
    } catch (const std::runtime_error& error) {
        Note(std::string("parent.caught ") + error.what());
    }
    // The success and failure paths meet here, so "parent.end" comes one frame after either
    // "parent.after" or "parent.caught".
    co_await NextFrame{};
    Note("parent.end");
}

// Adds a second level of awaiting: the innermost Child is what waits first, yet its end has to
// travel up through Parent to here.
Routine Grandparent() {
    co_await Parent(1, false);
    Note("grandparent.end");
}

Routine OuterOfFailing() {
    // Nothing catches here, so the failure of the inner routine has to end this one too.
    co_await Throws("nested", 1);
    Note("outer.unreachable");
}

// Looks for a whole matching line and leaves the log as it is, so a test can ask several questions
// about the same steps.
bool Logged(const std::string& line) { return std::ranges::find(HookLog(), line) != HookLog().end(); }

Routine WaitsOnThrowingCondition(int* checks) {
    co_await WaitUntil{[checks] {
        // The first check makes the count 1 and returns false, so the routine suspends. The second
        // makes it 2 and throws, which puts the failure inside a world step and not inside
        // StartCoroutine.
        if (++*checks > 1) {
            throw std::runtime_error("condition broke");
        }
        return false;
    }};
}

class RoutineTest : public ::testing::Test {
protected:
    // The log is shared between tests. The world is a member and is destroyed after TearDown, so
    // clearing here also drops whatever was logged that late by the previous test.
    void SetUp() override { HookLog().clear(); }
    void TearDown() override { HookLog().clear(); }

    // Logs Update and LateUpdate, to show where in the frame routines resume.
    Recorder& MakeHost(const std::string& name) { return Started(world->CreateObject(name).AddComponent<Recorder>()); }
    // Logs no frame hooks, so only the routines' own lines show.
    LifeRecorder& MakeQuietHost(const std::string& name) {
        return Started(world->CreateObject(name).AddComponent<LifeRecorder>());
    }

    // Steps with zero time so that first-frame hooks such as Start are over, then throws their
    // lines away. The step moves the whole world on, so make the hosts before starting routines,
    // or those routines will advance a frame too.
    template <class T>
    T& Started(T& host) {
        world->Step(0.0);
        TakeHookLog();
        return host;
    }

    // Declared before the world and so destroyed after it, which keeps the capture in place while
    // the world is torn down.
    ErrorCapture logCapture;
    std::unique_ptr<World> world = World::CreateManual();
};

// The body runs up to its first wait inside StartCoroutine, before any step. The routine stops
// counting as running in the very step that logs "r.2"; no extra frame is needed to notice the
// end.
TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenOncePerFrameBetweenUpdateAndLateUpdate) {
    Recorder& host = MakeHost("host");
    RoutineHandle handle = host.StartCoroutine(Frames("r", 2));
    EXPECT_THAT(TakeHookLog(), ElementsAre("r.begin"));
    EXPECT_TRUE(handle.IsValid());
    EXPECT_TRUE(world->Routines().IsRunning(handle));

    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("host.Update", "r.1", "host.LateUpdate"));
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("host.Update", "r.2", "host.LateUpdate"));
    EXPECT_FALSE(world->Routines().IsRunning(handle));
    EXPECT_EQ(world->Routines().RunningCount(), 0U);
}

// Hosts are interleaved on purpose: a and c belong to the second host and b to the first. The
// result a, b, c shows that start order decides, not the order of the hosts' updates.
TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyWereStarted) {
    Recorder& first = MakeHost("first");
    Recorder& second = MakeHost("second");
    second.StartCoroutine(Frames("a", 1));
    first.StartCoroutine(Frames("b", 1));
    second.StartCoroutine(Frames("c", 1));
    TakeHookLog();
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(),
                ElementsAre("first.Update", "second.Update", "a.1", "b.1", "c.1", "first.LateUpdate", "second.LateUpdate"));
}

// Routines resume after Update, so one started in Update could get its first resume in the same
// frame. The first step must show "r.begin" without "r.1".
TEST_F(RoutineTest, RoutineStartedDuringUpdateWaitsForTheNextFrame) {
    Recorder& host = MakeHost("host");
    host.onUpdate = [](Recorder& self) {
        self.StartCoroutine(Frames("r", 1));
        // Makes the hook fire once. Otherwise the second step would start another routine and log
        // "r.begin" again.
        self.onUpdate = nullptr;
    };
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("host.Update", "r.begin", "host.LateUpdate"));
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("host.Update", "r.1", "host.LateUpdate"));
}

TEST_F(RoutineTest, WaitForSecondsEndsInTheFirstFrameThatReachesTheTime) {
    struct Case {
        double wait;
        double step;
        int frames;
    };
    // With steps of 0.3 the time goes 0.3, 0.6, 0.9, 1.2, so a wait of 1.0 ends in the fourth
    // frame. A step of 2.0 overshoots 0.5 and takes one frame, and a wait of zero still takes one
    // frame instead of ending at once.
    for (Case c : {Case{1.0, 0.5, 2}, Case{1.0, 0.25, 4}, Case{1.0, 0.3, 4}, Case{0.5, 2.0, 1}, Case{0.0, 0.1, 1}}) {
        SCOPED_TRACE("wait " + std::to_string(c.wait) + " step " + std::to_string(c.step));
        world = World::CreateManual();
        MakeQuietHost("host").StartCoroutine(GameSeconds("r", c.wait));
        int frames = 0;
        while (!Logged("r.done")) {
            // Stops the loop if the wait never ends, so a broken timer fails the test instead of
            // hanging it.
            ASSERT_LT(frames, 10);
            world->Step(c.step);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        // A leftover "r.done" would make the next case leave its loop at once with zero frames.
        TakeHookLog();
    }
}

// At scale 0 the first step of 1.0 ends the real-time wait of 0.5, while six such steps add
// nothing to the game-time wait. Back at scale 1, two steps of 0.25 add up to exactly the 0.5 it
// needs.
TEST_F(RoutineTest, TimeScaleZeroHoldsGameTimeWaitsButNotRealTimeWaits) {
    LifeRecorder& host = MakeQuietHost("host");
    world->GetTime().SetTimeScale(0.0f);
    host.StartCoroutine(GameSeconds("game", 0.5));
    host.StartCoroutine(RealSeconds("real", 0.5));
    world->Step(1.0);
    EXPECT_THAT(TakeHookLog(), ElementsAre("real.done"));
    for (int i = 0; i < 5; ++i) {
        world->Step(1.0);
    }
    EXPECT_THAT(TakeHookLog(), IsEmpty());

    world->GetTime().SetTimeScale(1.0f);
    world->Step(0.25);
    EXPECT_THAT(TakeHookLog(), IsEmpty());
    world->Step(0.25);
    EXPECT_THAT(TakeHookLog(), ElementsAre("game.done"));
}

// A condition that already holds ends the wait inside StartCoroutine, without a step. Otherwise
// the routine stays suspended, and the frame that finds the condition met resumes it.
TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckAtOnceThenEveryFrame) {
    LifeRecorder& host = MakeQuietHost("host");
    bool yes = true;
    bool no = false;
    host.StartCoroutine(Until("until.ready", &yes));
    host.StartCoroutine(While("while.ready", &no));
    EXPECT_THAT(TakeHookLog(), ElementsAre("until.ready.done", "while.ready.done"));

    bool ready = false;
    bool busy = true;
    host.StartCoroutine(Until("until", &ready));
    host.StartCoroutine(While("while", &busy));
    world->Step(0.1);
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), IsEmpty());
    busy = false;
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("while.done"));
    ready = true;
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("until.done"));
}

// The waiter is created first, so the flag is still false when its routine makes its immediate
// check. The signaller sets it later in the same Update phase, but the next check comes a frame
// later, between Update and LateUpdate.
TEST_F(RoutineTest, WaitUntilDoesNotEndInTheFrameItBegan) {
    Recorder& waiter = MakeHost("waiter");
    Recorder& signaller = MakeHost("signaller");
    bool flag = false;
    waiter.onUpdate = [&flag](Recorder& self) {
        self.StartCoroutine(Until("until", &flag));
        self.onUpdate = nullptr;
    };
    signaller.onUpdate = [&flag](Recorder& self) {
        flag = true;
        self.onUpdate = nullptr;
    };
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("waiter.Update", "signaller.Update", "waiter.LateUpdate", "signaller.LateUpdate"));
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(),
                ElementsAre("waiter.Update", "signaller.Update", "until.done", "waiter.LateUpdate", "signaller.LateUpdate"));
}

// The end of a child and the next line of its caller belong to the same step, at any depth. With
// Parent(2, false), the second step logs "child.2", "child.end" and "parent.after" together.
TEST_F(RoutineTest, AwaitingARoutineRunsItAndResumesTheCallerWhenItEnds) {
    LifeRecorder& host = MakeQuietHost("host");
    host.StartCoroutine(Parent(2, false));
    EXPECT_THAT(TakeHookLog(), ElementsAre("parent.begin", "child.begin"));
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("child.1"));
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("child.2", "child.end", "parent.after"));
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("parent.end"));

    // A child that never waits finishes inside the caller's step.
    host.StartCoroutine(Parent(0, false));
    EXPECT_THAT(TakeHookLog(), ElementsAre("parent.begin", "child.begin", "child.end", "parent.after"));
    // Lets the second Parent finish, so that its "parent.end" does not mix with the lines of
    // Grandparent.
    world->Step(0.1);
    TakeHookLog();

    host.StartCoroutine(Grandparent());
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("parent.begin", "child.begin", "child.1", "child.end", "parent.after"));
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("parent.end", "grandparent.end"));
    EXPECT_EQ(world->Routines().RunningCount(), 0U);
}

TEST_F(RoutineTest, ExceptionInAnAwaitedRoutineReachesTheCaller) {
    LifeRecorder& host = MakeQuietHost("host");
    host.StartCoroutine(Parent(1, true));
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("parent.begin", "child.begin", "child.1", "parent.caught child failed"));
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("parent.end"));
    // Handled inside the routine, so nothing was logged.
    EXPECT_THAT(logCapture.errors, IsEmpty());

    // Thrown before the first wait: caught within StartCoroutine.
    host.StartCoroutine(Parent(0, true));
    EXPECT_THAT(TakeHookLog(), ElementsAre("parent.begin", "child.begin", "parent.caught child failed"));
}

// The failing routine is started between two healthy ones, so the test shows that both the one
// before it and the one after it still resume in the same step.
TEST_F(RoutineTest, ExceptionEscapingARoutineIsLoggedAndEndsOnlyThatRoutine) {
    LifeRecorder& host = MakeQuietHost("host");
    host.StartCoroutine(Frames("before", 3));
    RoutineHandle failing = host.StartCoroutine(Throws("bad", 1));
    host.StartCoroutine(Frames("after", 3));
    TakeHookLog();

    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("before.1", "bad.throw", "after.1"));
    ASSERT_EQ(logCapture.errors.size(), 1U);
    EXPECT_THAT(logCapture.errors[0], HasSubstr("bad failed"));
    // The message names the host object as well as the exception text.
    EXPECT_THAT(logCapture.errors[0], HasSubstr("host"));
    EXPECT_FALSE(world->Routines().IsRunning(failing));

    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("before.2", "after.2"));

    // Before the first wait the failure surfaces inside StartCoroutine, still only as a log line.
    host.StartCoroutine(Throws("early", 0));
    EXPECT_EQ(logCapture.errors.size(), 2U);
    world->Step(0.1);
    // "early.throw" comes first because it was logged during StartCoroutine, before the step that
    // resumed the other two.
    EXPECT_THAT(TakeHookLog(), ElementsAre("early.throw", "before.3", "after.3"));
}

// The inner routine throws in the first step; the second shows that nothing resumes afterwards.
// The chain yields one error, not one for each routine in it.
TEST_F(RoutineTest, UncaughtExceptionInAnAwaitedRoutineEndsTheWholeChain) {
    LifeRecorder& host = MakeQuietHost("host");
    RoutineHandle handle = host.StartCoroutine(OuterOfFailing());
    world->Step(0.1);
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("nested.throw"));
    ASSERT_EQ(logCapture.errors.size(), 1U);
    EXPECT_THAT(logCapture.errors[0], HasSubstr("nested failed"));
    EXPECT_FALSE(world->Routines().IsRunning(handle));
}

// Every way a routine can be ended from outside; each must end it for good.
enum class Ending { StopCoroutine, StopAllCoroutines, DeactivateObject, DeactivateParent, DestroyObject, DestroyComponent };

// Adds the way of ending as a parameter, so the same checks run for each value listed in the
// instantiation below.
class RoutineEndingTest : public RoutineTest, public ::testing::WithParamInterface<Ending> {};

// The sibling shares the host and the bystander has its own. Together they show how far an ending
// reaches: StopCoroutine spares the sibling, the other endings take both routines of the host, and
// the bystander goes on in every case.
TEST_P(RoutineEndingTest, EndsTheRoutineForGoodAndFreesIt) {
    SceneObject& parent = world->CreateObject("parent");
    SceneObject& hostObject = world->CreateObject("host", &parent);
    LifeRecorder& host = Started(hostObject.AddComponent<LifeRecorder>());
    LifeRecorder& bystander = MakeQuietHost("bystander");
    int destroyed = 0;
    int siblingDestroyed = 0;
    int bystanderDestroyed = 0;
    RoutineHandle handle = host.StartCoroutine(Guarded("r", &destroyed));
    host.StartCoroutine(Guarded("sibling", &siblingDestroyed));
    bystander.StartCoroutine(Guarded("bystander", &bystanderDestroyed));
    world->Step(0.1);
    TakeHookLog();

    bool onlyOne = GetParam() == Ending::StopCoroutine;
    switch (GetParam()) {
        case Ending::StopCoroutine:
            host.StopCoroutine(handle);
            // The handle is already stale here. A second stop must change nothing, so the sibling
            // still runs and the guard count stays at 1.
            host.StopCoroutine(handle);
            break;
        case Ending::StopAllCoroutines: host.StopAllCoroutines(); break;
        case Ending::DeactivateObject: hostObject.SetActive(false); break;
        case Ending::DeactivateParent: parent.SetActive(false); break;
        case Ending::DestroyObject: world->Destroy(hostObject); break;
        case Ending::DestroyComponent: world->Destroy(host); break;
    }
    // The handle must read as not running before any further step, while the frame's destruction
    // is checked only after the next one.
    EXPECT_FALSE(world->Routines().IsRunning(handle));
    world->Step(0.1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(siblingDestroyed, onlyOne ? 0 : 1);
    EXPECT_EQ(bystanderDestroyed, 0);
    EXPECT_FALSE(Logged("r.2"));
    EXPECT_EQ(Logged("sibling.2"), onlyOne);
    EXPECT_TRUE(Logged("bystander.2"));

    // The destroy cases leave no host component to bring back, so they end here.
    if (GetParam() == Ending::DestroyObject || GetParam() == Ending::DestroyComponent) {
        return;
    }
    // Coming back does not revive a stopped routine.
    parent.SetActive(true);
    hostObject.SetActive(true);
    world->Step(0.1);
    EXPECT_FALSE(Logged("r.3"));
    EXPECT_TRUE(Logged("bystander.3"));
}

// Test names may contain only letters, digits and underscores and must differ within the suite, so
// each ending gets its own plain word.
std::string EndingName(const ::testing::TestParamInfo<Ending>& info) {
    switch (info.param) {
        case Ending::StopCoroutine: return "StopCoroutine";
        case Ending::StopAllCoroutines: return "StopAllCoroutines";
        case Ending::DeactivateObject: return "DeactivateObject";
        case Ending::DeactivateParent: return "DeactivateParent";
        case Ending::DestroyObject: return "DestroyObject";
        case Ending::DestroyComponent: return "DestroyComponent";
    }
    return "Unknown";
}

// The values are listed by hand: a new Ending needs an entry here as well as a case in the two
// switches above.
INSTANTIATE_TEST_SUITE_P(Endings, RoutineEndingTest,
                         ::testing::Values(Ending::StopCoroutine, Ending::StopAllCoroutines, Ending::DeactivateObject,
                                           Ending::DeactivateParent, Ending::DestroyObject, Ending::DestroyComponent),
                         EndingName);

// The handle belongs to the outer routine, and one stop must free both frames, hence the count of
// 2.
TEST_F(RoutineTest, StoppingARoutineAlsoEndsTheRoutineItAwaits) {
    LifeRecorder& host = MakeQuietHost("host");
    int destroyed = 0;
    RoutineHandle handle = host.StartCoroutine(GuardedParent(&destroyed));
    world->Step(0.1);
    host.StopCoroutine(handle);
    world->Step(0.1);
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(Logged("parent.unreachable"));
}

// The first step ends the host part-way through the routine; the second is the one in which "next
// frame" would appear if the routine had survived.
TEST_F(RoutineTest, RoutineThatEndsItsOwnHostFinishesItsStepAndNoMore) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        LifeRecorder& host = MakeQuietHost("host");
        host.StartCoroutine(EndsOwnHost(&host, destroy));
        world->Step(0.1);
        world->Step(0.1);
        EXPECT_TRUE(Logged("rest of step"));
        EXPECT_FALSE(Logged("next frame"));
        EXPECT_EQ(world->Routines().RunningCount(), 0U);
        TakeHookLog();
    }
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutinesRunning) {
    LifeRecorder& host = MakeQuietHost("host");
    host.StartCoroutine(Frames("r", 1));
    host.SetEnabled(false);
    // Drops "r.begin" and whatever disabling the component logged, leaving just the lines of the
    // step.
    TakeHookLog();
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("r.1"));
}

// Starting on an inactive object gives an invalid handle and one error. The request is not kept
// for later, so activating the object afterwards starts nothing.
TEST_F(RoutineTest, InactiveHostStartsNothing) {
    LifeRecorder& host = MakeQuietHost("host");
    host.GetSceneObject().SetActive(false);
    int destroyed = 0;
    RoutineHandle handle = host.StartCoroutine(Guarded("r", &destroyed));
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(logCapture.errors.size(), 1U);
    host.GetSceneObject().SetActive(true);
    world->Step(0.1);
    EXPECT_FALSE(Logged("r.1"));
    EXPECT_EQ(world->Routines().RunningCount(), 0U);
}

TEST_F(RoutineTest, ShutdownEndsRunningRoutines) {
    LifeRecorder& host = MakeQuietHost("host");
    int destroyed = 0;
    host.StartCoroutine(Guarded("r", &destroyed));
    world->Shutdown();
    // No step follows the shutdown, so the frame has to be destroyed within the call itself.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(world->Routines().RunningCount(), 0U);
}

// The check made within StartCoroutine passes, the one in the first step throws, and the second
// step must not check again, so the count stays at 2. The other routine logs in both steps.
TEST_F(RoutineTest, ThrowingWaitConditionIsLoggedAndEndsOnlyItsRoutine) {
    LifeRecorder& host = MakeQuietHost("host");
    int checks = 0;
    RoutineHandle broken = host.StartCoroutine(WaitsOnThrowingCondition(&checks));
    host.StartCoroutine(Frames("other", 3));
    TakeHookLog();

    world->Step(0.1);
    world->Step(0.1);

    EXPECT_FALSE(world->Routines().IsRunning(broken));
    ASSERT_EQ(logCapture.errors.size(), 1U);
    EXPECT_THAT(logCapture.errors[0], HasSubstr("condition broke"));
    EXPECT_EQ(checks, 2);
    EXPECT_THAT(TakeHookLog(), ElementsAre("other.1", "other.2"));
}

}  // namespace

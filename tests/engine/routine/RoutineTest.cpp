/*
 * Runs coroutines on a behaviour and checks on which frame each one resumes, what ends it and when
 * its coroutine frame is freed. StartRoutine runs a routine at once up to its first unfinished
 * wait; RunFrame and RunFrames then move the clock on and resume it when due. Routines report
 * through references to the test's locals: a frame number, a counter, a list of steps, or a flag
 * set by a destructor. Such a local must stay alive for as long as the routine may still write to
 * it. One engine frame is 1/60 s of real time, so waits convert directly into frame counts.
 */
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/routine/Waits.h"

namespace glyphora {
namespace {

using test::Host;

// Sets its flag when the coroutine frame holding it is freed.
struct FrameGuard {
    bool& freed;
    ~FrameGuard() { freed = true; }
};

// Writes the frame number only once the wait is over, so a variable that still holds 0 means the
// routine has not resumed.
Routine WaitGame(double seconds, const Clock& clock, uint64_t& resumedFrame) {
    co_await WaitForSeconds(seconds);
    resumedFrame = clock.FrameCount();
}

Routine WaitReal(double seconds, const Clock& clock, uint64_t& resumedFrame) {
    co_await WaitForSecondsRealtime(seconds);
    resumedFrame = clock.FrameCount();
}

// Has no end of its own and runs until it is stopped from outside.
Routine CountFrames(int& count) {
    for (;;) {
        co_await NextFrame();
        ++count;
    }
}

// The wait is 600 frames at normal speed. Tests that run 700 frames afterwards would therefore see
// resumed set if the routine had survived.
Routine GuardedWait(bool& freed, bool& resumed) {
    // Lives in the coroutine frame, so its destructor runs when the routine ends and also when it
    // is destroyed while suspended.
    const FrameGuard guard{freed};
    co_await WaitForSeconds(10.0);
    resumed = true;
}

class RoutineTest : public test::EngineTest {
protected:
    Host& host = world.CreateNode("Host").AddBehaviour<Host>();
};

struct GameWaitCase {
    double seconds;
    double timeScale;
    uint64_t framesAfterStart;
};

TEST_F(RoutineTest, AGameTimeWaitResumesOnTheFirstFrameWhoseAccumulatedTimeReachesIt) {
    // The time scale changes what a frame is worth: 0.6 s takes 72 frames of 1/120 s at half speed
    // and 18 frames of 1/30 s at double speed. 0.61 s is 36.6 frames, which rounds up to 37.
    const GameWaitCase cases[] = {
        {0.6, 1.0, 36},  // 36 × 1/60 sums to a hair under 0.6 in floating point: the tolerance counts it
        {0.61, 1.0, 37}, {1.0 / 60.0, 1.0, 1},
        {0.0, 1.0, 1},  // a zero wait is one frame: never the frame it began in
        {-1.0, 1.0, 1},  {0.6, 0.5, 72},
        {0.6, 2.0, 18},
    };
    for (const GameWaitCase& c : cases) {
        clock.SetTimeScale(c.timeScale);
        engine.RunFrame();
        // The clock runs on from case to case, so the result is counted from here. If a wait never
        // ended, resumed would stay 0 and the unsigned difference would wrap to a huge number and
        // fail the check.
        const uint64_t startFrame = clock.FrameCount();
        uint64_t resumed = 0;
        host.StartRoutine(WaitGame(c.seconds, clock, resumed));
        engine.RunFrames(100);
        EXPECT_EQ(resumed - startFrame, c.framesAfterStart) << c.seconds << " s at scale " << c.timeScale;
    }
}

TEST_F(RoutineTest, AWaitStartedInsideAnUpdateCountsFromThatFrame) {
    class StartsInUpdate : public Behaviour {
    public:
        explicit StartsInUpdate(uint64_t& resumed) : resumed(resumed) {}
        uint64_t startFrame = 0;

    protected:
        void Update() override {
            // startFrame doubles as the "already started" flag. This works because the first
            // Update comes in frame 1, so a recorded frame is never 0.
            if (startFrame == 0) {
                startFrame = GetWorld().GetClock().FrameCount();
                StartRoutine(WaitGame(0.6, GetWorld().GetClock(), resumed));
            }
        }

    private:
        uint64_t& resumed;
    };
    uint64_t resumed = 0;
    const auto& starter = world.CreateNode("Starter").AddBehaviour<StartsInUpdate>(resumed);
    engine.RunFrames(50);
    EXPECT_EQ(starter.startFrame, 1u);
    // Started in frame 1, plus 36 frames for 0.6 s. The starting frame's own time does not count
    // towards the wait.
    EXPECT_EQ(resumed, 37u);
}

TEST_F(RoutineTest, RealTimeWaitsIgnoreTheTimeScaleAndThePause) {
    uint64_t gameResumed = 0;
    uint64_t realResumed = 0;
    clock.SetTimeScale(0.5);
    host.StartRoutine(WaitGame(0.5, clock, gameResumed));
    host.StartRoutine(WaitReal(0.5, clock, realResumed));
    // Frames are still counted during the pause, but game time stands still. The real-time wait
    // ends after 30 frames, while the game-time wait has gained nothing after 60.
    engine.Application().NotifyPause(true);
    engine.RunFrames(60);
    EXPECT_EQ(realResumed, 30u);
    EXPECT_EQ(gameResumed, 0u);
    engine.Application().NotifyPause(false);
    engine.RunFrames(60);
    // At half speed 0.5 s needs 60 unpaused frames, and these begin only after the 60 paused ones.
    EXPECT_EQ(gameResumed, 120u);
}

TEST_F(RoutineTest, ARoutineResumesAtMostOncePerFrame) {
    int count = 0;
    host.StartRoutine(CountFrames(count));
    engine.RunFrames(10);
    EXPECT_EQ(count, 10);
}

TEST_F(RoutineTest, WaitUntilContinuesAtOnceWhenTrueAndOtherwiseChecksOncePerFrame) {
    bool open = true;
    std::vector<std::string> steps;
    // A coroutine keeps its parameters in its own frame, but a lambda's captures stay in the
    // lambda object. Passing everything as parameters means the routine does not depend on how
    // long the lambda lives.
    const auto body = [](bool& gate, std::vector<std::string>& out, const Clock& c) -> Routine {
        co_await WaitUntil([&gate] { return gate; });
        out.push_back("first@" + std::to_string(c.FrameCount()));
        gate = false;
        co_await WaitUntil([&gate] { return gate; });
        out.push_back("second@" + std::to_string(c.FrameCount()));
    };
    host.StartRoutine(body(open, steps, clock));
    // The first condition already holds, so the routine passes it inside StartRoutine, before a
    // single frame has run, and stops at the second wait.
    EXPECT_EQ(steps, (std::vector<std::string>{"first@0"}));
    engine.RunFrames(5);
    open = true;
    engine.RunFrames(3);
    // The gate opens between frames 5 and 6, so frame 6 is the first check that sees it.
    EXPECT_EQ(steps, (std::vector<std::string>{"first@0", "second@6"}));
}

Routine Child(std::vector<std::string>& out, const Clock& clock) {
    out.push_back("child begins@" + std::to_string(clock.FrameCount()));
    co_await NextFrame();
    co_await NextFrame();
    out.push_back("child ends@" + std::to_string(clock.FrameCount()));
}

Routine Parent(std::vector<std::string>& out, const Clock& clock) {
    co_await Child(out, clock);
    out.push_back("parent continues@" + std::to_string(clock.FrameCount()));
    co_await Child(out, clock);
    out.push_back("parent ends@" + std::to_string(clock.FrameCount()));
}

TEST_F(RoutineTest, ANestedRoutineRunsAtOnceAndItsParentContinuesInTheFrameItEnds) {
    std::vector<std::string> steps;
    const RoutineHandle handle = host.StartRoutine(Parent(steps, clock));
    engine.RunFrames(5);
    // No frame is lost at the joins: the second child begins in frame 2, where the first one
    // ended. Each child takes two frames, so the parent ends in frame 4.
    EXPECT_EQ(steps, (std::vector<std::string>{"child begins@0", "child ends@2", "parent continues@2",
                                               "child begins@2", "child ends@4", "parent ends@4"}));
    EXPECT_FALSE(host.IsRoutineRunning(handle));
}

// Waits a frame first, so the error comes up when the engine resumes the routine and not inside
// StartRoutine.
Routine Throws(const char* message) {
    co_await NextFrame();
    throw std::runtime_error(message);
}

Routine CatchesChild(std::string& caught) {
    try {
        co_await Throws("child failed");
    } catch (const std::runtime_error& error) {
        caught = error.what();
    }
}

TEST_F(RoutineTest, ANestedRoutinesErrorReachesItsParentsAwait) {
    std::string caught;
    host.StartRoutine(CatchesChild(caught));
    engine.RunFrames(2);
    EXPECT_EQ(caught, "child failed");
    // An error the parent has caught counts as handled and must not be logged as well.
    EXPECT_TRUE(log.Empty());
}

TEST_F(RoutineTest, AnUncaughtErrorIsLoggedAndEndsOnlyThatRoutine) {
    int count = 0;
    const RoutineHandle failing = host.StartRoutine(Throws("routine failed"));
    const RoutineHandle counting = host.StartRoutine(CountFrames(count));
    engine.RunFrames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine failed"));
    EXPECT_FALSE(host.IsRoutineRunning(failing));
    EXPECT_TRUE(host.IsRoutineRunning(counting));
    // The count includes frame 1, in which the other routine threw, so the error did not cut that
    // frame short.
    EXPECT_EQ(count, 3);
}

TEST_F(RoutineTest, StoppingMidWaitFreesTheFramesOfTheRoutineAndOfTheRoutineItAwaits) {
    bool parentFreed = false;
    bool childFreed = false;
    bool resumed = false;
    const auto parent = [](bool& freed, bool& childGone, bool& childResumed) -> Routine {
        const FrameGuard guard{freed};
        co_await GuardedWait(childGone, childResumed);
    };
    const RoutineHandle handle = host.StartRoutine(parent(parentFreed, childFreed, resumed));
    engine.RunFrames(2);
    ASSERT_TRUE(host.IsRoutineRunning(handle));
    host.StopRoutine(handle);
    // No frame runs between the stop and these checks: both coroutine frames must be gone by the
    // time StopRoutine returns.
    EXPECT_TRUE(parentFreed);
    EXPECT_TRUE(childFreed);
    EXPECT_FALSE(host.IsRoutineRunning(handle));
    host.StopRoutine(handle);  // a stale handle is harmless
    engine.RunFrames(700);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, DisablingTheOwnerStopsItsRoutinesForGood) {
    bool freed = false;
    bool resumed = false;
    int count = 0;
    host.StartRoutine(GuardedWait(freed, resumed));
    host.StartRoutine(CountFrames(count));
    engine.RunFrames(2);
    host.SetEnabled(false);
    EXPECT_TRUE(freed);
    host.SetEnabled(true);
    engine.RunFrames(700);
    EXPECT_FALSE(resumed);
    // Enabling the owner again does not bring back its routines, so the count stays at the two
    // frames run before.
    EXPECT_EQ(count, 2);
}

TEST_F(RoutineTest, DeactivatingAnAncestorStopsTheRoutines) {
    Node& parent = world.CreateNode("Parent");
    Host& child = world.CreateNode("Child", &parent).AddBehaviour<Host>();
    bool freed = false;
    bool resumed = false;
    child.StartRoutine(GuardedWait(freed, resumed));
    // The child itself is never touched. Its routine must be freed through the hierarchy at once,
    // without a frame being run.
    parent.SetActive(false);
    EXPECT_TRUE(freed);
}

TEST_F(RoutineTest, DestroyingTheOwnerFreesItsRoutinesAtTheEndOfTheFrame) {
    bool freed = false;
    bool resumed = false;
    host.StartRoutine(GuardedWait(freed, resumed));
    world.Destroy(host.GetNode());
    // Destroy only takes effect at the end of the frame, so the routine is still there until one
    // has run.
    EXPECT_FALSE(freed);
    engine.RunFrame();
    EXPECT_TRUE(freed);
}

TEST_F(RoutineTest, ARoutineThatDisablesItsOwnerRunsOnToItsNextWaitAndIsFreedThere) {
    bool freed = false;
    bool reachedEnd = false;
    bool afterDisable = false;
    const auto body = [](Host& owner, bool& gone, bool& after, bool& end) -> Routine {
        const FrameGuard guard{gone};
        co_await NextFrame();
        // Destroying a coroutine that is not suspended is undefined behaviour. The routine
        // therefore has to run on to its next co_await before it can be freed, which is why after
        // gets set and end does not.
        owner.SetEnabled(false);
        after = true;
        co_await NextFrame();
        end = true;
    };
    host.StartRoutine(body(host, freed, afterDisable, reachedEnd));
    engine.RunFrame();
    EXPECT_TRUE(afterDisable);
    EXPECT_TRUE(freed);
    host.SetEnabled(true);
    engine.RunFrames(3);
    EXPECT_FALSE(reachedEnd);
}

TEST_F(RoutineTest, StartingOnAnInactiveBehaviourIsRefusedWithoutRunningTheRoutine) {
    host.SetEnabled(false);
    bool ran = false;
    const auto body = [](bool& flag) -> Routine {
        flag = true;
        co_return;
    };
    // Calling body only creates the coroutine. If its code began to run before StartRoutine had
    // accepted it, the flag would show it.
    const RoutineHandle handle = host.StartRoutine(body(ran));
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(ran);  // freed unstarted; LeakSanitizer would report a kept frame
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Host"));
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterDrawingOfTheSameFrame) {
    std::vector<std::string> steps;
    const Subscription draw = engine.AddHook(FrameHook::Draw, [&] { steps.push_back("draw"); });
    const auto body = [](std::vector<std::string>& out) -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await WaitForEndOfFrame();
            out.push_back("end of frame");
        }
    };
    host.StartRoutine(body(steps));
    engine.RunFrames(2);
    // The second wait begins at the end of frame 1 and must not be fulfilled there again, so a
    // "draw" stands between the two resumptions.
    EXPECT_EQ(steps, (std::vector<std::string>{"draw", "end of frame", "draw", "end of frame"}));
}

// Counts its living copies, to catch a capture destroyed twice.
struct Counted {
    // Here live names the parameter, the shared counter itself; in the copy constructor it names
    // the member pointer. Declaring the copy constructor also suppresses an implicit move, so
    // moved objects are counted like copies.
    explicit Counted(int& live) : live(&live) { ++live; }
    Counted(const Counted& other) : live(other.live) { ++*live; }
    ~Counted() { --*live; }
    int* live;
};

Routine WaitNamed(Counted counted) {
    // The pointer is never null, so the condition never holds. The routine stays suspended with
    // the wait, its lambda and the captured copy all stored in the coroutine frame.
    WaitUntil never([counted] { return counted.live == nullptr; });
    co_await never;
}

TEST_F(RoutineTest, ANamedWaitWithValueCapturesIsFreedExactlyOnce) {
    int live = 0;
    {
        const RoutineHandle handle = host.StartRoutine(WaitNamed(Counted(live)));
        engine.RunFrames(2);
        EXPECT_GT(live, 0);
        host.StopRoutine(handle);
    }
    // A leaked copy would leave the count above 0, and one destroyed twice would push it below.
    EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace glyphora

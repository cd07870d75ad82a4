/*
 * Exercises a queue that threads add to through static calls and that the main thread empties once
 * per engine frame. Tests place a dispatcher in the world, queue plain actions, awaitable tasks or
 * routines, run frames, and check what ran, in which order, in which frame and on which thread. A
 * plain action's error goes to the log, while a task carries its error to whoever waits on it.
 * Queuing needs a live dispatcher and throws without one.
 */
#include "engine/dispatch/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/routine/Waits.h"

namespace glyphora {
namespace {

class DispatcherTest : public test::EngineTest {
protected:
    // The instance is static and shared by all tests in the process, so it is cleared on both
    // sides of each test.
    void SetUp() override { MainThreadDispatcher::ResetForTests(); }
    void TearDown() override { MainThreadDispatcher::ResetForTests(); }

    // The dispatcher is ready as soon as this returns: tests queue right away, before any frame
    // has run.
    MainThreadDispatcher& AddDispatcher() {
        Node& node = world.CreateNode("MainThreadDispatcher");
        world.KeepAcrossScenes(node);
        return node.AddBehaviour<MainThreadDispatcher>();
    }

    // Runs frames until `done` holds; the bound only keeps a broken build from hanging.
    template <typename Done>
    void RunUntil(const Done& done) {
        for (int frame = 0; frame < 100000 && !done(); ++frame) {
            engine.RunFrame();
            // Lets the worker threads get on between frames. The loop can also end at its bound
            // with `done` still false, so callers check the result themselves.
            std::this_thread::yield();
        }
    }
};

Routine NoOp() {
    co_return;
}

TEST_F(DispatcherTest, QueuingBeforeAnyDispatcherExistsRaisesAndQueuesNothing) {
    int ran = 0;
    EXPECT_THROW(MainThreadDispatcher::Instance(), MainThreadDispatcherMissing);
    EXPECT_THROW(MainThreadDispatcher::Enqueue([&] { ++ran; }), MainThreadDispatcherMissing);
    EXPECT_THROW(MainThreadDispatcher::Enqueue(NoOp()), MainThreadDispatcherMissing);
    EXPECT_THROW(MainThreadDispatcher::EnqueueAsync([&] { ++ran; }), MainThreadDispatcherMissing);
    EXPECT_THROW(ThreadExtensions::InvokeInMainThread([&] { ++ran; }), MainThreadDispatcherMissing);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not find the MainThreadDispatcher object"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MainThreadDispatcher instance is missing"));

    // A dispatcher that arrives later must find nothing: had a refused call stored its action,
    // these frames would run it.
    AddDispatcher();
    engine.RunFrames(2);
    EXPECT_EQ(ran, 0);
}

TEST_F(DispatcherTest, ThreeActionsFromAWorkerRunInOrderInTheNextPass) {
    AddDispatcher();
    std::vector<std::string> ran;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread worker([&] {
        for (const char* name : {"first", "second", "third"}) {
            // The name is captured by value because the loop variable is gone by the time the
            // action runs.
            MainThreadDispatcher::Enqueue([&ran, &mainThread, name] {
                ran.push_back(std::string(name) +
                              (std::this_thread::get_id() == mainThread ? "" : " off main"));
            });
        }
    });
    // Joining before the frame guarantees that all three actions are queued, so a single pass has
    // to run them all.
    worker.join();
    EXPECT_TRUE(ran.empty());
    engine.RunFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(DispatcherTest, ActionsFromManyThreadsAllRunOnTheMainThreadEachThreadInItsOrder) {
    AddDispatcher();
    constexpr int THREADS = 8;
    constexpr int PER_THREAD = 250;
    std::vector<std::vector<int>> seen(THREADS);
    int offMain = 0;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
        workers.emplace_back([&, t] {
            // Holds the workers back until all have been created, so that they really compete for
            // the queue.
            while (!go.load()) {
                std::this_thread::yield();
            }
            for (int i = 0; i < PER_THREAD; ++i) {
                MainThreadDispatcher::Enqueue([&, t, i] {
                    // No lock is needed here: the actions run on the main thread, and that thread
                    // alone touches the lists and offMain.
                    seen[t].push_back(i);
                    offMain += std::this_thread::get_id() == mainThread ? 0 : 1;
                });
            }
        });
    }
    go = true;
    const auto allSeen = [&] {
        std::size_t total = 0;
        for (const auto& list : seen) {
            total += list.size();
        }
        return total == THREADS * PER_THREAD;
    };
    RunUntil(allSeen);  // frames run while the workers are still queuing
    for (std::thread& worker : workers) {
        worker.join();
    }
    // One more frame after the last join exposes an action that runs twice: the total would pass 8
    // * 250 = 2000 and the next check would fail.
    engine.RunFrame();
    ASSERT_TRUE(allSeen());
    EXPECT_EQ(offMain, 0);
    for (const auto& list : seen) {
        for (int i = 0; i < PER_THREAD; ++i) {
            ASSERT_EQ(list[i], i);
        }
    }
}

TEST_F(DispatcherTest, AnActionQueuedByAnActionJoinsTheSamePass) {
    AddDispatcher();
    std::vector<uint64_t> frames;
    MainThreadDispatcher::Enqueue([&] {
        frames.push_back(clock.FrameCount());
        MainThreadDispatcher::Enqueue([&] { frames.push_back(clock.FrameCount()); });
    });
    engine.RunFrame();
    // Both entries are frame 1, so the pass goes on until the queue is empty and does not stop at
    // what it found at the start. Queuing from inside an action must therefore not block the main
    // thread.
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 1}));
}

TEST_F(DispatcherTest, AnActionQueuedByAnotherThreadDuringThePassWaitsForTheNextPass) {
    AddDispatcher();
    std::vector<std::string> ran;
    std::atomic<bool> queuing{false};
    std::thread worker;
    MainThreadDispatcher::Enqueue([&] {
        ran.push_back("first pass");
        worker = std::thread([&] {
            // Raised just before the call to Enqueue, so it only shows that the worker is about to
            // queue; the sleep below covers the gap.
            queuing = true;
            MainThreadDispatcher::Enqueue([&] { ran.push_back("next pass"); });
        });
        while (!queuing.load()) {
            std::this_thread::yield();
        }
        // Give the worker time to reach the lock, which this pass holds.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    engine.RunFrame();
    // The join has to wait until the frame is over. Inside the action it would deadlock, with the
    // pass waiting for a worker that waits for the lock the pass holds.
    worker.join();
    EXPECT_EQ(ran, (std::vector<std::string>{"first pass"}));
    engine.RunFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first pass", "next pass"}));
}

TEST_F(DispatcherTest, AFailingActionIsLoggedAndThePassGoesOn) {
    AddDispatcher();
    bool nextRan = false;
    // Nobody holds a handle to a plain action, so the log is the only place its error can go.
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("callback failed"); });
    MainThreadDispatcher::Enqueue([&] { nextRan = true; });
    engine.RunFrame();
    EXPECT_TRUE(nextRan);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "callback failed"));
}

TEST_F(DispatcherTest, AnAsyncActionsErrorGoesToItsTaskNotToTheLog) {
    AddDispatcher();
    bool nextRan = false;
    const DispatchTask failing =
        MainThreadDispatcher::EnqueueAsync([] { throw std::runtime_error("ad failed"); });
    MainThreadDispatcher::Enqueue([&] { nextRan = true; });
    EXPECT_FALSE(failing.IsDone());
    engine.RunFrame();
    ASSERT_TRUE(failing.IsDone());
    // Get rethrows the action's own exception in the caller.
    EXPECT_THROW(failing.Get(), std::runtime_error);
    EXPECT_TRUE(nextRan);
    EXPECT_TRUE(log.Empty());
}

TEST_F(DispatcherTest, AWorkerMayBlockOnItsTaskWhileTheMainThreadRunsFrames) {
    AddDispatcher();
    bool ranOnMain = false;
    std::atomic<bool> finished{false};
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread worker([&] {
        MainThreadDispatcher::EnqueueAsync([&] {
            // A plain bool is enough, since the main thread both writes it here and reads it at
            // the end.
            ranOnMain = std::this_thread::get_id() == mainThread;
        }).Get();
        finished = true;
    });
    // Frames have to run before the join: the worker is blocked in Get until a pass runs its
    // action, so joining first would hang.
    RunUntil([&] { return finished.load(); });
    worker.join();
    EXPECT_TRUE(ranOnMain);
}

TEST_F(DispatcherTest, ARoutineCanAwaitAnAsyncAction) {
    AddDispatcher();
    std::vector<std::string> steps;
    // The vector is passed as a parameter, not captured. A coroutine lambda's captures live in the
    // lambda object, which a suspended routine may outlive, while its parameters are kept in the
    // coroutine itself.
    const auto body = [](std::vector<std::string>& out) -> Routine {
        try {
            co_await MainThreadDispatcher::EnqueueAsync([&out] { out.push_back("action"); });
            out.push_back("after success");
            // The exception comes out of the co_await, so the routine can catch it like one from
            // an ordinary call.
            co_await MainThreadDispatcher::EnqueueAsync([] { throw std::runtime_error("refused"); });
        } catch (const std::runtime_error& error) {
            out.push_back(std::string("caught ") + error.what());
        }
    };
    world.CreateNode("Waiter").AddBehaviour<test::Host>().StartRoutine(body(steps));
    engine.RunFrames(4);
    EXPECT_EQ(steps, (std::vector<std::string>{"action", "after success", "caught refused"}));
}

TEST_F(DispatcherTest, AQueuedRoutineRunsItsFirstStepInThePassAndTheRestOnLaterFrames) {
    AddDispatcher();
    std::vector<uint64_t> frames;
    const auto body = [](std::vector<uint64_t>& out, const Clock& c) -> Routine {
        out.push_back(c.FrameCount());
        co_await NextFrame();
        out.push_back(c.FrameCount());
    };
    MainThreadDispatcher::Enqueue(body(frames, clock));
    engine.RunFrames(3);
    // Frame 1 is the pass that starts the routine and frame 2 is where NextFrame resumes it; the
    // third frame adds nothing.
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
}

TEST_F(DispatcherTest, TheFirstDispatcherStaysTheInstanceUntilItIsDestroyed) {
    MainThreadDispatcher& first = AddDispatcher();
    MainThreadDispatcher& second = AddDispatcher();
    EXPECT_EQ(&MainThreadDispatcher::Instance(), &first);
    int ran = 0;
    MainThreadDispatcher::Enqueue([&] { ++ran; });
    engine.RunFrame();
    EXPECT_EQ(ran, 1);  // only the instance empties the queue: once

    world.Destroy(first.GetNode());
    engine.RunFrame();
    // The second dispatcher is still in the world but does not take over, so queuing fails as if
    // there were none.
    EXPECT_THROW(MainThreadDispatcher::Enqueue([&] { ++ran; }), MainThreadDispatcherMissing);
    (void)second;
}

}  // namespace
}  // namespace glyphora

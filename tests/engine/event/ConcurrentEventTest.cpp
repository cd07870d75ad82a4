/*
 * Tests an event whose handlers may be added and removed by many threads at once. Add returns an
 * id that Remove takes back, and Raise passes its arguments to the handlers in the order they were
 * added and returns how many it called. Handlers here write into an object passed to Raise, which
 * is how a test sees who ran and when.
 */
#include "engine/event/ConcurrentEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/EngineTestSupport.h"

namespace glyphora {
namespace {

TEST(ConcurrentEventTest, AddsAndRemovesFromManyThreadsAtOnceLoseNothing) {
    constexpr int THREADS = 8;
    constexpr int PER_THREAD = 200;
    ConcurrentEvent<std::vector<std::pair<int, int>>&> event;
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int thread = 0; thread < THREADS; ++thread) {
        workers.emplace_back([&, thread] {
            // All workers wait for the flag so that their adds and removes overlap.
            while (!go.load()) {
                std::this_thread::yield();
            }
            for (int i = 0; i < PER_THREAD; ++i) {
                const auto id = event.Add(
                    [thread, i](std::vector<std::pair<int, int>>& calls) { calls.emplace_back(thread, i); });
                // Every odd handler leaves again at once, racing the other threads' adds.
                if (i % 2 == 1) {
                    EXPECT_TRUE(event.Remove(id));
                    // An id works once: removing it again reports false.
                    EXPECT_FALSE(event.Remove(id));
                }
            }
        });
    }
    go.store(true);
    for (std::thread& worker : workers) {
        worker.join();
    }

    std::vector<std::pair<int, int>> calls;
    // Half of the 8 * 200 handlers removed themselves, leaving 800.
    EXPECT_EQ(event.Raise(calls), static_cast<std::size_t>(THREADS * PER_THREAD / 2));
    EXPECT_EQ(event.HandlerCount(), static_cast<std::size_t>(THREADS * PER_THREAD / 2));
    // Each kept handler exactly once, and each thread's handlers in the order that thread added them.
    std::vector<int> next(THREADS, 0);
    for (const auto& [thread, i] : calls) {
        // Kept handlers have even numbers, so each thread must show 0, 2, 4 and so on to 198,
        // leaving next at 200. A lost, repeated or misplaced call breaks the chain at that point.
        EXPECT_EQ(i, next[thread]) << "thread " << thread;
        next[thread] = i + 2;
    }
    for (int thread = 0; thread < THREADS; ++thread) {
        EXPECT_EQ(next[thread], PER_THREAD) << "thread " << thread;
    }
}

TEST(ConcurrentEventTest, ARaiseCallsTheHandlersItFoundInTheOrderTheyWereAdded) {
    ConcurrentEvent<std::vector<std::string>&> event;
    // Declared ahead of the first handler, which captures it by reference; the real id is filled
    // in below, before the first raise.
    ConcurrentEvent<std::vector<std::string>&>::HandlerId second = 0;
    event.Add([&](std::vector<std::string>& calls) {
        calls.push_back("first");
        // Changes made during a raise show in the next one.
        event.Remove(second);
        event.Add([](std::vector<std::string>& later) { later.push_back("added during a raise"); });
    });
    second = event.Add([](std::vector<std::string>& calls) { calls.push_back("second"); });

    std::vector<std::string> calls;
    // The second handler is removed while the raise is under way and still runs, because a raise
    // keeps to the handlers it started with.
    EXPECT_EQ(event.Raise(calls), 2u);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // The first handler runs again here and adds one more, which again is not called in this
    // raise.
    event.Raise(calls);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added during a raise"}));
}

TEST(ConcurrentEventTest, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    test::LogCapture log;
    ConcurrentEvent<int&> event;
    event.Add([](int&) { throw std::runtime_error("listener broke"); });
    event.Add([](int& calls) { ++calls; });
    int calls = 0;
    // The exception stays inside Raise: it is logged, and the next handler is called as usual.
    event.Raise(calls);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "listener broke"));
    // No handler has the id 0, so it can stand for none.
    EXPECT_FALSE(event.Remove(0));
}

}  // namespace
}  // namespace glyphora

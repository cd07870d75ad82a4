/*
 * Checks the order, lifetime and error rules of Event and its Subscription tokens. The tests
 * subscribe lambdas that record their calls in locals, raise the event and compare the record. A
 * handler stays registered as long as its token holds it, so the tests keep tokens in named
 * variables or drop them on purpose. The last three tests remove a handler, destroy the event or
 * throw while a raise is running.
 */
#include "engine/event/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"

namespace glyphora {
namespace {

TEST(Event, HandlersRunInSubscriptionOrderWithTheRaisedValue) {
    Event<int> event;
    std::vector<std::string> calls;
    const Subscription first =
        event.Subscribe([&](int value) { calls.push_back("a" + std::to_string(value)); });
    const Subscription second =
        event.Subscribe([&](int value) { calls.push_back("b" + std::to_string(value)); });
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Event, SubscribingAgainIntoTheSameTokenNeverDoublesTheHandler) {
    Event<> event;
    int calls = 0;
    Subscription token;
    // Each assignment drops the subscription the token held before, so three passes leave one
    // handler and a raise counts 1, not 3.
    for (int reopen = 0; reopen < 3; ++reopen) {
        token = event.Subscribe([&] { ++calls; });
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(Event, DroppingOrResettingTheTokenRemovesTheHandler) {
    Event<> event;
    int calls = 0;
    Subscription kept = event.Subscribe([&] { ++calls; });
    {
        // Adding 100 tells a leftover handler from a repeated one: calls would be 101 instead of
        // 2.
        const Subscription dropped = event.Subscribe([&] { calls += 100; });
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(kept.IsActive());
    kept.Reset();
    EXPECT_FALSE(kept.IsActive());
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(Event, ATokenMayOutliveItsEvent) {
    Subscription token;
    {
        Event<> event;
        token = event.Subscribe([] {});
    }
    EXPECT_FALSE(token.IsActive());
    token.Reset();  // must not touch the dead event
}

TEST(Event, ARaiseWorksOnASnapshotThatSkipsHandlersRemovedMeanwhile) {
    Event<> event;
    std::vector<std::string> calls;
    Subscription second;
    Subscription added;
    const Subscription first = event.Subscribe([&] {
        calls.push_back("first");
        second.Reset();
        // The guard keeps the second raise from subscribing again. In the first raise second is
        // skipped and added has to wait; in the second raise first and added run.
        if (!added.IsActive()) {
            added = event.Subscribe([&] { calls.push_back("added"); });
        }
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(Event, AHandlerMayDestroyTheEventThatCallsIt) {
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    const Subscription first = event->Subscribe([&] {
        ++calls;
        // From here on event is null, while the raise goes on with second and brings calls to 2.
        // Both tokens then outlive the event.
        event.reset();
    });
    const Subscription second = event->Subscribe([&] { ++calls; });
    event->Raise();
    EXPECT_EQ(calls, 2);  // the snapshot still holds the second handler
}

TEST(Event, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    const test::LogCapture log;
    Event<> event;
    int calls = 0;
    const Subscription failing = event.Subscribe([] { throw std::runtime_error("boom"); });
    const Subscription counting = event.Subscribe([&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

}  // namespace
}  // namespace glyphora

/*
 * Checks named delayed and repeating calls on a behaviour: the frames they run on, how they are
 * cancelled, and what happens on errors. Most tests schedule Mark, run some frames and compare the
 * recorded frame numbers. At normal speed a frame is 1/60 s of game time, so 0.5 s falls on frame
 * 30.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/EngineTestSupport.h"

namespace glyphora {
namespace {

using test::Host;

class TimedCallsTest : public test::EngineTest {
  protected:
    Host& host = world.CreateNode("Host").AddBehaviour<Host>();
    std::vector<uint64_t> frames;
    std::function<void()> Mark() {
        return [this] { frames.push_back(clock.FrameCount()); };
    }
};

TEST_F(TimedCallsTest, ADelayedCallRunsOnceOnTheFrameItsDelayIsReached) {
    host.Invoke("Show", 0.5, Mark());
    EXPECT_TRUE(host.IsInvoking("Show"));
    EXPECT_FALSE(host.IsInvoking("Hide"));
    engine.RunFrames(60);
    EXPECT_EQ(frames, (std::vector<uint64_t>{30}));
    EXPECT_FALSE(host.IsInvoking("Show"));
}

TEST_F(TimedCallsTest, CancellingByNameDropsEveryCallOfThatNameOnly) {
    host.Invoke("Show", 0.1, Mark());
    host.Invoke("Show", 0.2, Mark());
    host.Invoke("Other", 0.3, Mark());
    host.CancelInvoke("Show");
    engine.RunFrames(30);
    // Only "Other" is left, at 0.3 s or frame 18. The cancelled calls would have shown up at 6 and
    // 12.
    EXPECT_EQ(frames, (std::vector<uint64_t>{18}));
}

TEST_F(TimedCallsTest, ARepeatingCallRunsEveryRateWithoutDrift) {
    host.InvokeRepeating("Tick", 0.5, 0.25, Mark());
    engine.RunFrames(120);
    // 0.25 s is 15 frames, so the calls follow the first one at exact steps of 15.
    EXPECT_EQ(frames, (std::vector<uint64_t>{30, 45, 60, 75, 90, 105, 120}));
    host.CancelInvoke();
    engine.RunFrames(30);
    EXPECT_EQ(frames.size(), 7u);
    EXPECT_FALSE(host.IsInvoking());
}

TEST_F(TimedCallsTest, ARateShorterThanAFrameRunsOncePerFrameWithoutABurst) {
    host.InvokeRepeating("Fast", 0.0, 0.001, Mark());
    engine.RunFrames(5);
    // About 16 calls fall due within each frame, yet only one is made and the rest are not caught
    // up later.
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3, 4, 5}));
}

TEST_F(TimedCallsTest, ARepeatingCallMayCancelItselfFromInside) {
    int calls = 0;
    host.InvokeRepeating("Tick", 0.0, 1.0 / 60.0, [&] {
        // Cancels the call while it is being carried out. The remaining seven frames show that no
        // fourth call follows.
        if (++calls == 3) {
            host.CancelInvoke("Tick");
        }
    });
    engine.RunFrames(10);
    EXPECT_EQ(calls, 3);
}

TEST_F(TimedCallsTest, AZeroRateIsRefusedWithAnError) {
    host.InvokeRepeating("Tick", 0.0, 0.0, Mark());
    EXPECT_FALSE(host.IsInvoking("Tick"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tick"));
}

TEST_F(TimedCallsTest, DisablingTheOwnerCancelsItsCalls) {
    host.Invoke("Show", 0.1, Mark());
    host.SetEnabled(false);
    host.SetEnabled(true);
    engine.RunFrames(20);
    EXPECT_TRUE(frames.empty());
}

TEST_F(TimedCallsTest, ATimedCallStopsWhileGameTimeIsScaledToZero) {
    host.Invoke("Show", 0.1, Mark());
    clock.SetTimeScale(0.0);
    engine.RunFrames(20);
    EXPECT_TRUE(frames.empty());
    clock.SetTimeScale(1.0);
    engine.RunFrames(6);
    // The 20 frames at scale 0 add no game time but are still counted, so the 6 frames that make
    // up 0.1 s end at frame 26.
    EXPECT_EQ(frames, (std::vector<uint64_t>{26}));
}

TEST_F(TimedCallsTest, AThrowingCallIsLoggedAndARepeatingOneKeepsGoing) {
    int calls = 0;
    host.InvokeRepeating("Flaky", 0.0, 1.0 / 60.0, [&] {
        ++calls;
        throw std::runtime_error("flaky call");
    });
    engine.RunFrames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "flaky call"));
}

}  // namespace
}  // namespace glyphora

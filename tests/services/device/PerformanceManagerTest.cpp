/*
 * Checks the speed measurement that counts how often the clock can be read within one second, and
 * the device class derived from it. The clock moves by a fixed step at each read, so the count is
 * exact and does not depend on the machine. The index goes to the player data and to the
 * analytics; IsGoodDevice later compares the stored index with a threshold from the served
 * configuration.
 */
#include "services/device/PerformanceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/player/PlayerDataKeys.h"
#include "engine/EngineTestSupport.h"
#include "services/device/DeviceTestSupport.h"

namespace glyphora::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

class PerformanceManagerTest : public DeviceTest {
protected:
    /// Starts the measurement on a host in the engine's world; the measuring itself runs inside.
    RoutineHandle StartMeasurement() {
        // The clock and the analytics are handed over statically, so this must come before the
        // routine starts.
        PerformanceManager::Configure({measuredClock, deviceAnalytics});
        // The measurement is done when StartRoutine returns, which is why the tests check results
        // without running a frame.
        return host.StartRoutine(PerformanceManager::CalculatePerformance());
    }

    bool Logged(std::string_view line) const {
        return std::find(journal.begin(), journal.end(), "log " + std::string(line)) != journal.end();
    }

    SteppingClock measuredClock{milliseconds(1)};
    Host& host = engine.GetWorld().CreateNode("Loading").AddBehaviour<Host>();
};

TEST_F(PerformanceManagerTest, CountsTheClockReadsOfOneSecondStoresThemAndReportsTheDeviceClass) {
    ServeAndFetch("{}");
    ASSERT_FALSE(PerformanceManager::IsPerformanceCalculated());

    const RoutineHandle measuring = StartMeasurement();

    // Reads 1 ms apart: the start, 999 reads under a second, the one that reaches it, the length.
    EXPECT_EQ(PerformanceManager::Index(), 999);
    // The length is read at 1001 ms, one step after the read that reached the second; 10,000 ticks
    // make a millisecond.
    EXPECT_EQ(PerformanceManager::Ticks(), 1001 * 10'000);
    EXPECT_EQ(DataManager::PerformanceIndex(), std::optional<int64_t>(999));
    EXPECT_EQ(store->GetString(PlayerDataKeys::PERFORMANCE_INDEX), "999");
    EXPECT_EQ(deviceAnalytics.calls,
              (std::vector<std::string>{"property performance_index=999", "property cell_type=simplified"}));
    EXPECT_TRUE(Logged("PerformanceTime: index: 999"));
    EXPECT_TRUE(PerformanceManager::IsPerformanceCalculated());

    // The results are in, but the routine itself ends only in the next frame.
    EXPECT_TRUE(host.IsRoutineRunning(measuring));
    engine.RunFrame();
    EXPECT_FALSE(host.IsRoutineRunning(measuring));
}

TEST_F(PerformanceManagerTest, ADeviceAboveTheServersThresholdIsMeasuredAsRegular) {
    // The index will be 999, one above this threshold.
    ServeAndFetch(R"({"standardul_performance_time": 998})");

    StartMeasurement();

    EXPECT_TRUE(PerformanceManager::IsGoodDevice());
    EXPECT_EQ(deviceAnalytics.calls.back(), "property cell_type=regular");
}

TEST_F(PerformanceManagerTest, AWallClockSetBackDuringTheSecondDoesNotStretchIt) {
    ServeAndFetch("{}");
    measuredClock.jumpAtRead = 500;
    // Read 500 lands ten seconds back and counts as no time. The elapsed time at read n is then n
    // - 2 ms, so reads 2 to 1001 stay under the second, which makes 1000.
    measuredClock.jump = -seconds(10);

    StartMeasurement();

    // The read that went back adds no time, so one read more fits; counting from the old start
    // would have read for eleven seconds.
    EXPECT_EQ(PerformanceManager::Index(), 1000);
    EXPECT_EQ(PerformanceManager::Ticks(), 1001 * 10'000);
}

TEST_F(PerformanceManagerTest, TheDeviceClassFollowsTheStoredIndexAgainstTheThreshold) {
    struct Case {
        std::optional<std::string> stored;
        bool calculated;
        bool good;
    };
    // With nothing served the threshold is 1,800,000 and must be exceeded: an index equal to it is
    // not good, one more is.
    const std::vector<Case> cases = {
        {std::nullopt, false, false},
        // An unreadable index counts as measured, at 0: the measurement is not repeated.
        {"not a number", true, false},
        {"1800000", true, false},
        {"1800001", true, true},
        {"-5", true, false},
    };
    ServeAndFetch("{}");
    for (const Case& each : cases) {
        // Clears the previous case's value, so that the case without an index really finds none.
        store->DeleteKey(PlayerDataKeys::PERFORMANCE_INDEX);
        if (each.stored) {
            store->SetString(PlayerDataKeys::PERFORMANCE_INDEX, *each.stored);
        }
        EXPECT_EQ(PerformanceManager::IsPerformanceCalculated(), each.calculated)
            << each.stored.value_or("none");
        EXPECT_EQ(PerformanceManager::IsGoodDevice(), each.good) << each.stored.value_or("none");
    }
}

TEST_F(PerformanceManagerTest, TheThresholdIsReadAgainAtEveryAsk) {
    store->SetString(PlayerDataKeys::PERFORMANCE_INDEX, "5000");
    ServeAndFetch("{}");
    ASSERT_FALSE(PerformanceManager::IsGoodDevice());

    // Only the threshold changes, the stored 5000 stays: it was below the default and is now above
    // 4999.
    ServeAndFetch(R"({"standardul_performance_time": 4999})");

    EXPECT_TRUE(PerformanceManager::IsGoodDevice());
}

}  // namespace
}  // namespace glyphora::test

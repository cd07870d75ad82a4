/*
 * Checks that a BatteryExaminator reports the battery level at its start and after a time limit,
 * once, and that it stays silent if the level rises in between. The limit comes from the served
 * configuration, the level from a battery set by hand, and time from the frames the test runs.
 * Reports end up as text lines in a recorder.
 */
#include "services/device/BatteryExaminator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/Battery.h"
#include "services/device/DeviceTestSupport.h"

namespace glyphora::test {
namespace {

/// A probe of two seconds (120 frames of 1/60 s) on a battery set by hand.
class BatteryExaminatorTest : public DeviceTest {
protected:
    // The limit has to be fetched before a probe is placed, so it is served in the constructor.
    BatteryExaminatorTest() { ServeAndFetch(R"({"battery_examinator_limit": 2})"); }

    /// Places the probe at `level`; it starts in the next frame.
    BatteryExaminator& Place(float level) {
        SetLevel(level);
        return engine.GetWorld().CreateNode("Battery").AddBehaviour<BatteryExaminator>(battery,
                                                                                       deviceAnalytics);
    }
    void SetLevel(float level) { battery.reading.level = level; }

    ManualBattery battery;
};

TEST_F(BatteryExaminatorTest, ReportsTheLevelsAtTheStartAndAfterTheLimitOnce) {
    Place(0.80f);
    engine.RunFrame();
    SetLevel(0.78f);
    engine.RunFrames(100);
    SetLevel(0.75f);

    // The first frame took the start level; 100 + 19 frames since then are one short of the 120
    // that make two seconds.
    engine.RunFrames(19);
    EXPECT_TRUE(deviceAnalytics.calls.empty());
    engine.RunFrame();
    EXPECT_EQ(deviceAnalytics.calls, std::vector<std::string>{"battery 0.800000 -> 0.750000"});

    // Five more seconds, over twice the limit, would show a probe that starts again.
    engine.RunFrames(300);
    EXPECT_EQ(deviceAnalytics.calls.size(), 1u);
}

TEST_F(BatteryExaminatorTest, ADeviceWithoutBatteryReportsMinusOne) {
    Place(Battery::UNKNOWN_LEVEL);

    // One frame to start and 120 for the limit.
    engine.RunFrames(121);

    EXPECT_EQ(deviceAnalytics.calls, std::vector<std::string>{"battery -1.000000 -> -1.000000"});
}

TEST_F(BatteryExaminatorTest, ARiseOfOnePercentAboveTheLowestLevelCancelsTheReport) {
    struct Case {
        float start;
        float lowest;
        float then;
        bool cancelled;
    };
    // The rise must count despite float rounding: 0.51 is stored as about 0.50999999, so 0.51 -
    // 0.50 falls just under 0.01 and still has to cancel.
    const std::vector<Case> cases = {
        {0.30f, 0.28f, 0.29f, true},
        {0.52f, 0.50f, 0.51f, true},
        {0.59f, 0.57f, 0.58f, true},
        {1.00f, 0.99f, 1.00f, true},
        // Measured from the lowest level, not the first: still below the start, yet charging.
        {0.50f, 0.40f, 0.41f, true},
        {0.50f, 0.40f, 0.405f, false},
        {0.50f, 0.40f, 0.40f, false},
    };
    // One probe per case, side by side, each on its own battery.
    std::vector<ManualBattery> batteries(cases.size());
    // Both vectors have their full size before any probe is made, because growing them would move
    // the elements the probes were given.
    std::vector<RecordingDeviceAnalytics> reports(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        batteries[i].reading.level = cases[i].start;
        engine.GetWorld().CreateNode("Battery").AddBehaviour<BatteryExaminator>(batteries[i], reports[i]);
    }
    // The probes take their start levels in this frame; lowering the batteries earlier would lose
    // them.
    engine.RunFrame();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        batteries[i].reading.level = cases[i].lowest;
    }
    engine.RunFrames(10);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        batteries[i].reading.level = cases[i].then;
    }
    // Well past the 120 frames of the limit, so a probe that was not cancelled has reported by
    // now.
    engine.RunFrames(200);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(reports[i].calls.empty(), cases[i].cancelled)
            << cases[i].lowest << " then " << cases[i].then;
    }
}

}  // namespace
}  // namespace glyphora::test

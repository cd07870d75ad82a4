#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "services/ServicesTestSupport.h"
#include "services/device/DeviceAnalytics.h"

namespace glyphora::test {

/// Every device report as one line: "property NAME=VALUE" or "battery INIT -> END".
class RecordingDeviceAnalytics final : public DeviceAnalytics {
public:
    void SetUserProperty(std::string_view name, std::string_view value) override {
        calls.push_back("property " + std::string(name) + "=" + std::string(value));
    }
    void LogBatteryStatus(double initLevel, double endLevel) override {
        calls.push_back("battery " + std::to_string(initLevel) + " -> " + std::to_string(endLevel));
    }

    std::vector<std::string> calls;
};

/// A wall clock that moves by `step` at every read of UtcNow, and once jumps by `jump` at read number
/// `jumpAtRead` (1-based; 0 for never). Frames are not its business.
class SteppingClock final : public Clock {
public:
    explicit SteppingClock(std::chrono::microseconds step) : step(step) {}

    double RealTimeSinceStart() const override { return 0.0; }
    int64_t TickCountMs() const override { return 0; }
    std::chrono::system_clock::time_point UtcNow() const override {
        ++reads;
        if (reads > 1) {
            now += step;
        }
        if (reads == jumpAtRead) {
            now += jump;
        }
        return now;
    }
    std::chrono::minutes LocalOffset() const override { return std::chrono::minutes(0); }

    std::chrono::microseconds jump{0};
    int64_t jumpAtRead = 0;

protected:
    double MeasureFrameDelta() override { return 0.0; }

private:
    std::chrono::microseconds step;
    mutable int64_t reads = 0;
    mutable std::chrono::system_clock::time_point now =
        std::chrono::sys_days(std::chrono::year{2024} / 5 / 10) + std::chrono::hours(12);
};

/// ServicesTest with a recorder of the device reports.
class DeviceTest : public ServicesTest {
protected:
    RecordingDeviceAnalytics deviceAnalytics;
};

}  // namespace glyphora::test

#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "config/RCManagerReader.h"
#include "config/RemoteConfigTestSupport.h"
#include "data/player/DataManager.h"
#include "data/ports/CrashReporter.h"
#include "data/ports/PlayerDataAnalytics.h"
#include "engine/loop/Engine.h"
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

class SilentPlayerDataAnalytics final : public PlayerDataAnalytics {
public:
    void SetUserProperty(std::string_view, std::string_view) override {}
    void LogSpentCoinsOnLetterBonus(int32_t) override {}
    void LogSpentCoinsOnWordBonus(int32_t) override {}
    void LogResourceChange(ResourceItem, int32_t, int32_t, std::string_view) override {}
    void LogPackUnlocked(std::string_view) override {}
};

class SilentCrashReporter final : public CrashReporter {
public:
    void LogException(std::string_view) override {}
};

/// Remote configuration as in RemoteConfigTest (fetch with ServeAndFetch), the player data on its store
/// and an engine on its manual clock.
class DeviceTest : public RemoteConfigTest {
protected:
    DeviceTest() {
        DataManager::Configure({*store, clock, remoteReader, playerAnalytics, playerCrashes, "1.6.0"});
    }

    RCManagerReader remoteReader;
    SilentPlayerDataAnalytics playerAnalytics;
    SilentCrashReporter playerCrashes;
    RecordingDeviceAnalytics deviceAnalytics;
    Engine engine{clock};
};

}  // namespace glyphora::test

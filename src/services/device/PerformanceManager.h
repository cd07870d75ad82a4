#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/routine/Routine.h"

namespace glyphora {

class Clock;
class DeviceAnalytics;

/// What PerformanceManager works on; both must outlive its use (the composition root owns them).
struct PerformanceManagerBackends {
    /// Its UtcNow is the clock whose reads are counted.
    const Clock& clock;
    DeviceAnalytics& analytics;
};

/// How fast the device is, measured once per installation: the number of wall-clock reads that fit
/// into one second, kept as the player's performance index (DataManager::PerformanceIndex). A device
/// whose index beats the remote threshold is a regular one, the others get the simplified look.
///
/// Static, main thread only. Configure must run before CalculatePerformance (std::logic_error
/// otherwise); the reads need only DataManager and RCManager.
class PerformanceManager {
public:
    static constexpr std::string_view STANDARD_PERFORMANCE_KEY = "standardul_performance_time";

    /// Installs the backends and forgets the last measurement (tests start clean).
    static void Configure(PerformanceManagerBackends backends);

    /// The measurement: blocks the calling frame for one second of wall-clock time counting clock reads,
    /// stores the count as the performance index, sets the user properties "performance_index" (the
    /// count in decimal) and "cell_type" ("regular" when IsGoodDevice, else "simplified"), logs
    /// "PerformanceTime: index: N", then waits one frame and ends. The loading screen runs it to its end
    /// when IsPerformanceCalculated is false. A wall clock set back during the second does not stretch
    /// the measurement: the time it went back is not counted.
    static Routine CalculatePerformance();

    /// Whether a performance index is stored (an unreadable stored text counts, as 0).
    static bool IsPerformanceCalculated();
    /// Whether the stored index is greater than the remote 64-bit int "standardul_performance_time",
    /// read anew at every call; false without a stored index.
    static bool IsGoodDevice();

    /// The count and the length in ticks (100 ns) of the last measurement of this process; 0 before one.
    static int64_t Index() { return index; }
    static int64_t Ticks() { return ticks; }

private:
    struct Links {
        const Clock* clock;
        DeviceAnalytics* analytics;
    };
    static const Links& Backends();
    static Routine MeasureAndReport();
    static void Measure(const Clock& clock);

    static inline std::optional<Links> links;
    static inline int64_t index = 0;
    static inline int64_t ticks = 0;
};

}  // namespace glyphora

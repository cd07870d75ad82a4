/*
 * Counts how many clock reads fit into one second, stores the count and sorts the device into one
 * of two classes by it. CalculatePerformance checks the backends and returns the routine, which
 * measures, stores, reports and logs in that order. The classification works from the stored
 * index, not from the static count, so it also holds in a run that measures nothing.
 */
#include "services/device/PerformanceManager.h"

#include <stdexcept>
#include <string>

#include "config/RCManager.h"
#include "data/player/DataManager.h"
#include "data/time/Ticks.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/time/Clock.h"
#include "services/device/DeviceAnalytics.h"

namespace glyphora {

namespace {

constexpr int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;

}  // namespace

void PerformanceManager::Configure(PerformanceManagerBackends backends) {
    links = Links{&backends.clock, &backends.analytics};
    index = 0;
    ticks = 0;
}

const PerformanceManager::Links& PerformanceManager::Backends() {
    if (!links) {
        throw std::logic_error("PerformanceManager used before Configure");
    }
    return *links;
}

void PerformanceManager::Measure(const Clock& clock) {
    index = 0;
    ticks = 0;
    int64_t start = ToTicks(clock.UtcNow());
    int64_t previous = start;
    while (true) {
        const int64_t now = ToTicks(clock.UtcNow());
        // With start 0, previous 6000000 and now 2000000, start becomes -4000000, so the elapsed
        // time stays at 6000000 ticks.
        if (now < previous) {
            // The wall clock was set back: shift the start with it, so the second still lasts a second.
            start -= previous - now;
        }
        previous = now;
        if (now - start >= TICKS_PER_SECOND) {
            break;
        }
        ++index;
    }
    // Takes one more clock read, so the length can come out slightly above a second.
    ticks = ToTicks(clock.UtcNow()) - start;
}

Routine PerformanceManager::CalculatePerformance() {
    Backends();  // refuse here, not later inside the routine where the runner would only log it
    return MeasureAndReport();
}

Routine PerformanceManager::MeasureAndReport() {
    const Links& backends = Backends();
    Measure(*backends.clock);
    // Must come before IsGoodDevice below, which reads the stored index back.
    DataManager::SetPerformanceIndex(index);
    backends.analytics->SetUserProperty("performance_index", std::to_string(index));
    backends.analytics->SetUserProperty("cell_type", IsGoodDevice() ? "regular" : "simplified");
    Log::Info("PerformanceTime: index: " + std::to_string(index));
    co_await NextFrame();
}

bool PerformanceManager::IsPerformanceCalculated() {
    return DataManager::PerformanceIndex().has_value();
}

bool PerformanceManager::IsGoodDevice() {
    const std::optional<int64_t> stored = DataManager::PerformanceIndex();
    // The comparison is strict: with a threshold of 1000, an index of 1000 is still "simplified".
    return stored && *stored > RCManager::GetLong(STANDARD_PERFORMANCE_KEY);
}

}  // namespace glyphora

/*
 * Reads elapsed time from the steady clock, which wall-clock changes cannot move, and dates from
 * the system clock. Frame deltas are chained: each runs from the moment the previous one was
 * taken.
 */
#include "engine/time/SystemClock.h"

#include <ctime>

namespace glyphora {

using std::chrono::duration;
using std::chrono::steady_clock;

// lastFrame copies start, so start must stay declared first in the class.
SystemClock::SystemClock() : start(steady_clock::now()), lastFrame(start) {}

double SystemClock::RealTimeSinceStart() const {
    return duration<double>(steady_clock::now() - start).count();
}

int64_t SystemClock::TickCountMs() const {
    // steady_clock is CLOCK_MONOTONIC on Linux: milliseconds since boot, like the platform tick count.
    return std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch())
        .count();
}

std::chrono::system_clock::time_point SystemClock::UtcNow() const {
    return std::chrono::system_clock::now();
}

std::chrono::minutes SystemClock::LocalOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return std::chrono::minutes(0);
    }
    // tm_gmtoff is in seconds east of UTC, daylight saving included: 19800 becomes 330 minutes.
    return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff));
}

double SystemClock::MeasureFrameDelta() {
    const steady_clock::time_point now = steady_clock::now();
    const double delta = duration<double>(now - lastFrame).count();
    // Reusing `now` instead of reading the clock again loses no time between frames.
    lastFrame = now;
    return delta;
}

}  // namespace glyphora

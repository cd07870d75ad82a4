/*
 * Derives the wall clock and the tick count from one counter of real seconds. Setting either
 * stores the value as a base together with the counter's reading as its mark; reading adds the
 * time counted since that mark.
 */
#include "engine/time/ManualClock.h"

#include <cmath>

namespace glyphora {

void ManualClock::AdvanceRealTime(double seconds) {
    realSeconds += seconds;
    pendingDelta += seconds;
}

void ManualClock::SetUtcNow(std::chrono::system_clock::time_point utc) {
    utcBase = utc;
    utcMark = realSeconds;
}

void ManualClock::SetLocalNow(LocalTimePoint local) {
    SetUtcNow(std::chrono::system_clock::time_point(local.time_since_epoch() - localOffset));
}

void ManualClock::SetTickCountMs(int64_t ticks) {
    tickBase = ticks;
    tickMark = realSeconds;
}

int64_t ManualClock::TickCountMs() const {
    // The 1e-6 keeps a floating-point sum just short of a whole millisecond from being floored to
    // the one before.
    return tickBase + static_cast<int64_t>(std::floor((realSeconds - tickMark) * 1000.0 + 1e-6));
}

std::chrono::system_clock::time_point ManualClock::UtcNow() const {
    return utcBase + RealSince(utcMark);
}

std::chrono::system_clock::duration ManualClock::RealSince(double mark) const {
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(realSeconds - mark));
}

double ManualClock::MeasureFrameDelta() {
    realSeconds += fixedDelta;
    // The pending seconds entered realSeconds in AdvanceRealTime, so only the fixed delta is added
    // there.
    const double delta = pendingDelta + fixedDelta;
    pendingDelta = 0.0;
    return delta;
}

}  // namespace glyphora

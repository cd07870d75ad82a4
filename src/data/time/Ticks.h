#pragma once

#include <chrono>
#include <cstdint>

namespace glyphora {

/// Ticks: 100-nanosecond intervals since 0001-01-01 00:00, the unit of every stored time of the player
/// data. A tick count covers ±29 000 years, so any stored value (0 included) converts without overflow;
/// the engine's clock (nanoseconds since 1970) does not, and is converted only in the direction below.
using TickDuration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using UtcTickTime = std::chrono::sys_time<TickDuration>;

inline constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
inline constexpr int64_t TICKS_PER_DAY = 864'000'000'000;
/// Ticks of 1970-01-01 00:00: 719 162 days after 0001-01-01.
inline constexpr int64_t TICKS_AT_1970 = 719'162 * TICKS_PER_DAY;

/// Ticks of a UTC time (rounded down to whole ticks).
template <typename Duration>
int64_t ToTicks(std::chrono::sys_time<Duration> utc) {
    return std::chrono::floor<TickDuration>(utc).time_since_epoch().count() + TICKS_AT_1970;
}

/// Ticks of a local time: the same count, read on the local calendar.
template <typename Duration>
int64_t ToTicks(std::chrono::local_time<Duration> local) {
    return std::chrono::floor<TickDuration>(local).time_since_epoch().count() + TICKS_AT_1970;
}

/// The UTC time of a tick count.
inline UtcTickTime UtcTimeFromTicks(int64_t ticks) {
    return UtcTickTime(TickDuration(ticks - TICKS_AT_1970));
}

}  // namespace glyphora

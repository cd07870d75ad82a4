#pragma once

#include <cstdint>
#include <string>

namespace glyphora {

/// Minutes and seconds of a time, as the clocks of the game show them.
struct TimeHolder {
    int32_t Minutes = 0;
    int32_t Seconds = 0;

    friend bool operator==(const TimeHolder&, const TimeHolder&) = default;
};

/// Text forms of a time in seconds (single precision, not negative). Seconds are rounded to the nearest
/// whole second, halves to even; a rounded 60 shows as 0 of the next minute.
class TimeUtils {
public:
    /// Minutes with at least two digits, ":", seconds with two digits: 59.6 → "01:00", 125 → "02:05".
    static std::string ToString(float time);
    /// The rounded seconds of the minute, 60 shown as 0, as plain decimal text: 59.7 → "0".
    static std::string ToSecondsString(float time);
    /// The minutes and seconds that ToString shows.
    static TimeHolder ToTimeHolder(float time);
    /// time × 1000 in single precision, truncated to whole milliseconds.
    static int64_t ToMillis(float time);
};

}  // namespace glyphora

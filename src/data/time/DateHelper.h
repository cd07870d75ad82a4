#pragma once

#include "engine/time/Clock.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace glyphora {

/// The game's date helpers, read from the wall clock of the clock service. Main thread only (the clock's
/// rule).
class DateHelper {
public:
    /// The game's day number: whole days from 1970-01-01 00:00 to the current local time shifted back by
    /// 3 hours, truncated. The game day therefore changes at 03:00 local time.
    static int32_t BorderedDayNumberFrom1970(const Clock& clock);
    /// Whole milliseconds (truncated) from 2010-01-01 00:00 to the current local time.
    static int64_t MillisFrom2010(const Clock& clock);
    /// The date of Moscow time (UTC + 3 hours) as "YYYY/MM/DD", for example "2021/03/07".
    static std::string DayUTCMoscow(const Clock& clock);
    /// 1970-01-01 00:00 UTC plus `timestamp` milliseconds.
    static std::chrono::sys_time<std::chrono::milliseconds> UTCFromTimestamp(int64_t timestamp);
};

class DateTimeExtensions {
public:
    /// The same calendar date at 00:00:00.000, taken as UTC: the date is kept, no zone is converted.
    template <typename Duration>
    static std::chrono::sys_days StartOfDayUtc(std::chrono::sys_time<Duration> date) {
        return std::chrono::floor<std::chrono::days>(date);
    }
    template <typename Duration>
    static std::chrono::sys_days StartOfDayUtc(std::chrono::local_time<Duration> date) {
        return std::chrono::sys_days(std::chrono::floor<std::chrono::days>(date).time_since_epoch());
    }
};

}  // namespace glyphora

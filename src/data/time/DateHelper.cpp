/*
 * Turns the injected clock's current time into day numbers, millisecond counts and date text.
 * Nothing is stored between calls: each result depends only on its argument, so a test can fix the
 * clock and expect exact values. The day number and the 2010 count follow the device's local time,
 * the Moscow date follows UTC.
 */
#include "data/time/DateHelper.h"

#include <cstdio>

namespace glyphora {

namespace {

constexpr std::chrono::hours DAY_BORDER{3};
constexpr std::chrono::hours MOSCOW_OFFSET{3};

}  // namespace

// At 02:59 local time on 1970-01-02 the shifted span is 23 h 59 min, which gives day 0; at 03:00
// it is exactly 24 h, which gives day 1.
int32_t DateHelper::BorderedDayNumberFrom1970(const Clock& clock) {
    // duration_cast truncates toward zero, as a whole-day count of a time span does.
    const auto sinceEpoch = clock.LocalNow().time_since_epoch() - DAY_BORDER;
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::days>(sinceEpoch).count());
}

int64_t DateHelper::MillisFrom2010(const Clock& clock) {
    using namespace std::chrono;
    const auto since2010 = clock.LocalNow() - local_days(year{2010} / January / 1);
    return duration_cast<milliseconds>(since2010).count();
}

std::string DateHelper::DayUTCMoscow(const Clock& clock) {
    using namespace std::chrono;
    // The offset goes in before the floor, so 21:30 UTC on 6 March becomes 00:30 on 7 March and
    // yields the later date.
    const year_month_day date{floor<days>(clock.UtcNow() + MOSCOW_OFFSET)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::chrono::sys_time<std::chrono::milliseconds> DateHelper::UTCFromTimestamp(int64_t timestamp) {
    return std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(timestamp));
}

}  // namespace glyphora

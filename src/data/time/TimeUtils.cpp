/*
 * Splits a float count of seconds into minutes and seconds for display. Both text forms share one
 * rounding helper, whose result can be 60, so each caller has to deal with that value itself.
 */
#include "data/time/TimeUtils.h"

#include <cmath>
#include <cstdio>

namespace glyphora {

namespace {

// std::nearbyint rounds halves to even in the default rounding mode, which the game never changes.
int32_t RoundedSecondsOfMinute(float time) {
    // The remainder is below 60 but may round up to it: 59.5 gives 60, while 58.5 gives 58.
    return static_cast<int32_t>(std::nearbyint(std::fmod(time, 60.0f)));
}

}  // namespace

TimeHolder TimeUtils::ToTimeHolder(float time) {
    TimeHolder holder{static_cast<int32_t>(std::floor(time / 60.0f)), RoundedSecondsOfMinute(time)};
    // Minutes come from the unrounded time, so the carry is made here: 119.7 splits into 1 and 60,
    // then becomes 2 and 0.
    if (holder.Seconds == 60) {
        holder.Seconds = 0;
        ++holder.Minutes;
    }
    return holder;
}

std::string TimeUtils::ToString(float time) {
    const TimeHolder holder = ToTimeHolder(time);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", holder.Minutes, holder.Seconds);
    return text;
}

std::string TimeUtils::ToSecondsString(float time) {
    const int32_t seconds = RoundedSecondsOfMinute(time);
    return std::to_string(seconds == 60 ? 0 : seconds);
}

int64_t TimeUtils::ToMillis(float time) {
    return static_cast<int64_t>(time * 1000.0f);
}

}  // namespace glyphora

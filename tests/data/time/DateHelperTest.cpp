#include "data/time/DateHelper.h"
#include "data/time/Ticks.h"
#include "data/time/TimeUtils.h"
#include "engine/time/ManualClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace glyphora {
namespace {

using namespace std::chrono;

constexpr int32_t DAY_OF_2024_05_10 = 19853;  // days from 1970-01-01 to 2024-05-10

TEST(Ticks, CountHundredNanosecondsFromTheYearOne) {
    EXPECT_EQ(ToTicks(sys_days(year{2024} / 1 / 1)), 638396640000000000);
    EXPECT_EQ(ToTicks(sys_days(year{1970} / 1 / 1) + milliseconds(1)), TICKS_AT_1970 + 10000);
    EXPECT_EQ(ToTicks(local_days(year{2024} / 1 / 1) + hours{6}), 638396640000000000 + 6 * 36'000'000'000);
    // The year one itself is representable, which the engine's nanosecond time points are not.
    EXPECT_EQ(UtcTimeFromTicks(0).time_since_epoch().count(), -TICKS_AT_1970);
    EXPECT_EQ(ToTicks(UtcTimeFromTicks(638396640000000123)), 638396640000000123);
}

TEST(DateHelper, TheGameDayChangesAtThreeOClockLocalTime) {
    ManualClock clock;
    clock.SetLocalOffset(hours{-5});
    const auto local = [&](int day, int hour, int minute) {
        clock.SetLocalNow(local_days(year{2024} / 5 / day) + hours{hour} + minutes{minute});
        return DateHelper::BorderedDayNumberFrom1970(clock);
    };
    EXPECT_EQ(local(10, 3, 0), DAY_OF_2024_05_10);
    EXPECT_EQ(local(10, 23, 59), DAY_OF_2024_05_10);
    EXPECT_EQ(local(11, 2, 59), DAY_OF_2024_05_10);
    EXPECT_EQ(local(11, 3, 0), DAY_OF_2024_05_10 + 1);
    EXPECT_EQ(local(10, 2, 59), DAY_OF_2024_05_10 - 1);
}

TEST(DateHelper, TheGameDayFollowsTheLocalOffsetNotUtc) {
    ManualClock clock;
    clock.SetUtcNow(sys_days(year{2024} / 5 / 10) + hours{1});  // 01:00 UTC
    clock.SetLocalOffset(hours{0});
    EXPECT_EQ(DateHelper::BorderedDayNumberFrom1970(clock), DAY_OF_2024_05_10 - 1);
    clock.SetLocalOffset(hours{3});  // 04:00 local
    EXPECT_EQ(DateHelper::BorderedDayNumberFrom1970(clock), DAY_OF_2024_05_10);
}

TEST(DateHelper, MillisecondsFrom2010AreCountedOnTheLocalClock) {
    ManualClock clock;
    clock.SetLocalOffset(hours{2});
    clock.SetLocalNow(local_days(year{2010} / 1 / 2) + milliseconds(1234));
    EXPECT_EQ(DateHelper::MillisFrom2010(clock), 86'400'000 + 1234);
}

TEST(DateHelper, TheMoscowDayIsTheUtcDateThreeHoursOn) {
    ManualClock clock;
    clock.SetLocalOffset(hours{-8});  // the local zone plays no part
    clock.SetUtcNow(sys_days(year{2021} / 3 / 6) + hours{20} + minutes{59});
    EXPECT_EQ(DateHelper::DayUTCMoscow(clock), "2021/03/06");
    clock.SetUtcNow(sys_days(year{2021} / 3 / 6) + hours{21});
    EXPECT_EQ(DateHelper::DayUTCMoscow(clock), "2021/03/07");
}

TEST(DateHelper, TimestampsAreMillisecondsFrom1970AndStartOfDayKeepsTheDate) {
    EXPECT_EQ(DateHelper::UTCFromTimestamp(86'400'001), sys_days(year{1970} / 1 / 2) + milliseconds(1));
    const auto lateLocal = local_days(year{2024} / 5 / 10) + hours{23} + minutes{30};
    EXPECT_EQ(DateTimeExtensions::StartOfDayUtc(lateLocal), sys_days(year{2024} / 5 / 10));
    EXPECT_EQ(DateTimeExtensions::StartOfDayUtc(sys_days(year{2024} / 5 / 10) + hours{7}),
              sys_days(year{2024} / 5 / 10));
}

TEST(TimeUtils, TextFormsRoundSecondsHalvesToEvenAndCarrySixtyIntoTheMinute) {
    struct Case {
        float time;
        const char* text;
        const char* seconds;
        TimeHolder holder;
    };
    const Case cases[] = {
        {59.6f, "01:00", "0", {1, 0}},   {125.0f, "02:05", "5", {2, 5}},     {59.7f, "01:00", "0", {1, 0}},
        {0.0f, "00:00", "0", {0, 0}},    {2.5f, "00:02", "2", {0, 2}},       {3.5f, "00:04", "4", {0, 4}},
        {59.4f, "00:59", "59", {0, 59}}, {6000.0f, "100:00", "0", {100, 0}}, {119.5f, "02:00", "0", {2, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtils::ToString(c.time), c.text) << c.time;
        EXPECT_EQ(TimeUtils::ToSecondsString(c.time), c.seconds) << c.time;
        EXPECT_EQ(TimeUtils::ToTimeHolder(c.time), c.holder) << c.time;
    }
}

TEST(TimeUtils, MillisecondsAreTruncatedAfterASinglePrecisionProduct) {
    EXPECT_EQ(TimeUtils::ToMillis(1.5f), 1500);
    EXPECT_EQ(TimeUtils::ToMillis(0.0019f), 1);
    // 12.345f is 12.3450002...; its single-precision product is 12345.0 exactly.
    EXPECT_EQ(TimeUtils::ToMillis(12.345f), 12345);
}

}  // namespace
}  // namespace glyphora

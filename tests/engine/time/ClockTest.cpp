/*
 * Checks how frame time, real time and wall time move together, on a clock set by hand and on the
 * machine's own. With the manual clock, BeginFrame is what moves time on, so the expected values
 * are the frame count times the delta. The application events are tested against a manual clock
 * too, because a pause has to reach both the subscribers and game time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/ApplicationEvents.h"
#include "engine/time/ManualClock.h"
#include "engine/time/SystemClock.h"

namespace glyphora {
namespace {

using namespace std::chrono_literals;

void Frames(Clock& clock, int count) {
    for (int i = 0; i < count; ++i) {
        clock.BeginFrame();
    }
}

TEST(ManualClock, FrameValuesAdvanceByTheFixedDeltaAndHoldStillWithinAFrame) {
    ManualClock clock(0.25);
    EXPECT_EQ(clock.FrameCount(), 0u);
    EXPECT_DOUBLE_EQ(clock.GameTime(), 0.0);
    Frames(clock, 4);
    EXPECT_EQ(clock.FrameCount(), 4u);
    EXPECT_DOUBLE_EQ(clock.GameTime(), 1.0);
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.25);
    EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 1.0);
    EXPECT_DOUBLE_EQ(clock.RealTimeSinceStart(), 1.0);
}

// Four frames of 0.25 at half speed give 4 * 0.125 = 0.5 of game time. The four paused frames add
// nothing to it, while unscaled time counts all eight and reaches 2.0.
TEST(ManualClock, TheTimeScaleAndThePauseMoveOnlyGameTime) {
    ManualClock clock(0.25);
    clock.SetTimeScale(0.5);
    Frames(clock, 4);
    EXPECT_DOUBLE_EQ(clock.GameTime(), 0.5);
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.125);
    clock.SetPaused(true);
    Frames(clock, 4);
    EXPECT_DOUBLE_EQ(clock.GameTime(), 0.5);
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 0.25);
    EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 2.0);
    // A negative scale is clamped to zero, so game time can't run backwards.
    clock.SetTimeScale(-3.0);
    EXPECT_DOUBLE_EQ(clock.TimeScale(), 0.0);
}

TEST(ManualClock, ALongFrameAdvancesGameTimeByAtMostTheCapButRealTimeInFull) {
    ManualClock clock;
    // The advance is added to the next frame's fixed delta, so that frame lasts 10 s plus the
    // default delta in unscaled time.
    clock.AdvanceRealTime(10.0);  // the application sat in the background
    clock.BeginFrame();
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), Clock::MAX_GAME_DELTA);
    EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 10.0 + ManualClock::DEFAULT_FIXED_DELTA);
    EXPECT_DOUBLE_EQ(clock.RealTimeSinceStart(), 10.0 + ManualClock::DEFAULT_FIXED_DELTA);
}

TEST(ManualClock, WallClockAndTicksAreSettableAndFollowRealTime) {
    ManualClock clock(0.5);
    const auto noon = std::chrono::sys_days(std::chrono::year{2023} / 12 / 31) + 12h;
    clock.SetUtcNow(noon);
    clock.SetLocalOffset(3h);
    clock.SetTickCountMs(5'000);
    // Three frames of 0.5 s move the wall clock by 1500 ms and the ticks from 5000 to 6500.
    Frames(clock, 3);
    EXPECT_EQ(clock.UtcNow(), noon + 1500ms);
    EXPECT_EQ(clock.LocalNow().time_since_epoch(), (noon + 1500ms + 3h).time_since_epoch());
    EXPECT_EQ(clock.TickCountMs(), 6'500);

    // Setting local time keeps the 3 h offset and moves UTC: local midnight on 29 February is
    // 21:00 UTC on the 28th.
    clock.SetLocalNow(
        LocalTimePoint(std::chrono::sys_days(std::chrono::year{2024} / 2 / 29).time_since_epoch()));
    EXPECT_EQ(clock.UtcNow(), std::chrono::sys_days(std::chrono::year{2024} / 2 / 28) + 21h);
}

TEST(SystemClock, ReadsTheMachinesClocks) {
    SystemClock clock;
    const int64_t ticks = clock.TickCountMs();
    const double real = clock.RealTimeSinceStart();
    clock.BeginFrame();
    EXPECT_GE(clock.TickCountMs(), ticks);
    EXPECT_GE(clock.RealTimeSinceStart(), real);
    EXPECT_GE(clock.UnscaledDeltaTime(), 0.0);
    EXPECT_LE(std::chrono::abs(clock.UtcNow() - std::chrono::system_clock::now()), 5s);
}

TEST(SystemClock, TheLocalOffsetFollowsTheTimeZone) {
    const char* previous = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("TZ", "XYZ-3", 1);  // POSIX spelling of UTC+3, no daylight saving
    tzset();
    const SystemClock clock;
    const std::chrono::minutes offset = clock.LocalOffset();
    // The two clocks are read one after the other, so the difference is compared with a tolerance
    // of a second.
    const auto shift = clock.LocalNow().time_since_epoch() - clock.UtcNow().time_since_epoch();
    // The zone is restored before the expectations, so later tests see the old one whatever the
    // outcome here.
    saved ? setenv("TZ", saved->c_str(), 1) : unsetenv("TZ");
    tzset();
    EXPECT_EQ(offset, 180min);
    EXPECT_LE(std::chrono::abs(shift - 3h), 1s);
}

TEST(ApplicationEvents, PauseChangesAreRaisedOnceAndStopGameTime) {
    ManualClock clock;
    ApplicationEvents events(clock);
    std::vector<bool> raised;
    const Subscription pause =
        events.applicationPause.Subscribe([&](bool paused) { raised.push_back(paused); });
    events.NotifyPause(true);
    // The state is already paused, so this second call raises nothing; the journal below holds one
    // true and one false.
    events.NotifyPause(true);
    clock.BeginFrame();
    EXPECT_DOUBLE_EQ(clock.GameTime(), 0.0);
    events.NotifyPause(false);
    clock.BeginFrame();
    EXPECT_GT(clock.GameTime(), 0.0);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

// Unlike a pause, a key press has no state to compare with, so two calls in a row raise two
// events.
TEST(ApplicationEvents, EachBackKeyPressIsRaisedOnce) {
    ManualClock clock;
    ApplicationEvents events(clock);
    int presses = 0;
    const Subscription back = events.backKey.Subscribe([&] { ++presses; });
    events.NotifyBackKey();
    events.NotifyBackKey();
    EXPECT_EQ(presses, 2);
}

}  // namespace
}  // namespace glyphora

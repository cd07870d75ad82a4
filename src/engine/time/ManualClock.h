#pragma once

#include <chrono>
#include <cstdint>

#include "engine/time/Clock.h"

namespace glyphora {

/// A clock for tests: every frame lasts exactly FixedDelta() real seconds, and nothing else moves time
/// except AdvanceRealTime(). The wall clock and the tick count follow the same timeline: after
/// SetUtcNow(t), UtcNow() is t plus the real time that has passed since. Defaults: 1/60 s a frame,
/// 2024-01-01 00:00:00 UTC, offset 0, tick count 1 000 000 ms.
class ManualClock final : public Clock {
  public:
    static constexpr double DEFAULT_FIXED_DELTA = 1.0 / 60.0;

    explicit ManualClock(double fixedDelta = DEFAULT_FIXED_DELTA) : fixedDelta(fixedDelta) {}

    double FixedDelta() const { return fixedDelta; }
    /// Applies from the next frame.
    void SetFixedDelta(double seconds) { fixedDelta = seconds; }
    /// Lets real time pass between frames (an application sent to the background); the next frame's
    /// unscaled delta includes it.
    void AdvanceRealTime(double seconds);

    void SetUtcNow(std::chrono::system_clock::time_point utc);
    /// Sets the wall clock from a local time, keeping the current local offset.
    void SetLocalNow(LocalTimePoint local);
    void SetLocalOffset(std::chrono::minutes offset) { localOffset = offset; }
    void SetTickCountMs(int64_t ticks);

    double RealTimeSinceStart() const override { return realSeconds; }
    int64_t TickCountMs() const override;
    std::chrono::system_clock::time_point UtcNow() const override;
    std::chrono::minutes LocalOffset() const override { return localOffset; }

  protected:
    double MeasureFrameDelta() override;

  private:
    std::chrono::system_clock::duration RealSince(double mark) const;

    double fixedDelta;
    double realSeconds = 0.0;
    double pendingDelta = 0.0;
    std::chrono::system_clock::time_point utcBase = std::chrono::sys_days(std::chrono::year{2024} / 1 / 1);
    double utcMark = 0.0;
    int64_t tickBase = 1'000'000;
    double tickMark = 0.0;
    std::chrono::minutes localOffset{0};
};

}  // namespace glyphora

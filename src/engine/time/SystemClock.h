#pragma once

#include <chrono>

#include "engine/time/Clock.h"

namespace glyphora {

/// The clock of the running game: std::chrono's steady clock for real time and ticks, the system clock
/// for the wall clock, the C library's local time zone (TZ) for the local offset.
class SystemClock final : public Clock {
  public:
    SystemClock();

    double RealTimeSinceStart() const override;
    int64_t TickCountMs() const override;
    std::chrono::system_clock::time_point UtcNow() const override;
    std::chrono::minutes LocalOffset() const override;

  protected:
    double MeasureFrameDelta() override;

  private:
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point lastFrame;
};

}  // namespace glyphora

#pragma once

#include <chrono>
#include <cstdint>

namespace glyphora {

/// Timed waits (routines, delayed calls, delayed destruction) end on the first frame whose time has
/// reached the deadline within this tolerance, so 36 frames of 1/60 s end a 0.6 s wait although the
/// floating-point sum of the deltas falls a hair short of 0.6.
constexpr double WAIT_TOLERANCE = 1e-6;
inline bool TimeReached(double now, double deadline) {
    return now + WAIT_TOLERANCE >= deadline;
}

/// A moment of local wall-clock time (UTC shifted by the local offset).
using LocalTimePoint = std::chrono::local_time<std::chrono::system_clock::duration>;

/// The clock service: game time, frame deltas, real time, the frame count, the system tick count and
/// the wall clock. The engine loop calls BeginFrame() once at the very start of every frame; the frame
/// values (FrameCount, GameTime, DeltaTime, UnscaledDeltaTime, UnscaledTime) then hold still for the
/// whole frame. The live values (RealTimeSinceStart, TickCountMs, UtcNow, LocalNow) are read from the
/// source at each call. Main thread only.
///
/// Game time advances by the unscaled frame delta, capped at MAX_GAME_DELTA (so a stall, a debugger
/// stop or a suspended laptop does not fling game time forward), times TimeScale(); it stands still
/// while paused. Unscaled values are never capped.
///
/// Two sources: SystemClock (std::chrono, the game) and ManualClock (tests: fixed delta per frame,
/// settable date, time and time-zone offset).
class Clock {
  public:
    static constexpr double MAX_GAME_DELTA = 1.0 / 3.0;

    virtual ~Clock() = default;

    /// Starts the next frame: measures its unscaled delta and advances the frame values.
    void BeginFrame();

    /// Number of the current frame: 0 before the first BeginFrame, then 1, 2, ...
    uint64_t FrameCount() const { return frameCount; }
    /// Game seconds at the start of the current frame (scaled, paused time excluded).
    double GameTime() const { return gameTime; }
    /// Game seconds the current frame adds (0 while paused).
    double DeltaTime() const { return deltaTime; }
    /// Real seconds between the start of the previous frame and this one.
    double UnscaledDeltaTime() const { return unscaledDeltaTime; }
    /// Sum of the unscaled deltas: real seconds since start, as of the start of the current frame.
    double UnscaledTime() const { return unscaledTime; }

    double TimeScale() const { return timeScale; }
    /// Negative scales are taken as 0. Takes effect from the next frame.
    void SetTimeScale(double scale) { timeScale = scale < 0.0 ? 0.0 : scale; }
    bool IsPaused() const { return paused; }
    /// Takes effect from the next frame. Driven by ApplicationEvents (application pause and resume);
    /// the game's own pauses use the time scale, so the two never undo each other.
    void SetPaused(bool value) { paused = value; }

    /// Real seconds since the clock was created, read now.
    virtual double RealTimeSinceStart() const = 0;
    /// The system's millisecond tick count (monotonic, 64 bits, arbitrary origin), read now.
    virtual int64_t TickCountMs() const = 0;
    /// The wall clock in UTC, read now.
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
    /// Local time minus UTC at this moment (time zone and daylight saving).
    virtual std::chrono::minutes LocalOffset() const = 0;
    /// The wall clock in local time.
    LocalTimePoint LocalNow() const;

  protected:
    /// Real seconds since the previous call (for the first call: since the source started).
    virtual double MeasureFrameDelta() = 0;

  private:
    uint64_t frameCount = 0;
    double gameTime = 0.0;
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double unscaledTime = 0.0;
    double timeScale = 1.0;
    bool paused = false;
};

}  // namespace glyphora

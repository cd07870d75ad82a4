/*
 * Turns each measured frame delta into unscaled and game time.
 */
#include "engine/time/Clock.h"

#include <algorithm>

namespace glyphora {

void Clock::BeginFrame() {
    unscaledDeltaTime = std::max(0.0, MeasureFrameDelta());
    unscaledTime += unscaledDeltaTime;
    // The cap comes before the scale: a 2 s stall at scale 0.5 adds 1/3 * 0.5, about 0.167 s.
    deltaTime = paused ? 0.0 : std::min(unscaledDeltaTime, MAX_GAME_DELTA) * timeScale;
    gameTime += deltaTime;
    ++frameCount;
}

LocalTimePoint Clock::LocalNow() const {
    return LocalTimePoint(UtcNow().time_since_epoch() + LocalOffset());
}

}  // namespace glyphora

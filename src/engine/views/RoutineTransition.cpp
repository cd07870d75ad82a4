/*
 * Animates one node by stepping a progress value from 0 to 1 or back, one frame at a time. Play
 * stops the old routine and starts Run, which feeds Pose each frame; Snap calls Pose directly. All
 * paths write through Pose, so the stored progress matches the node and a new move can start from
 * there.
 */
#include "engine/views/RoutineTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/node/Behaviour.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/routine/Waits.h"
#include "engine/time/Clock.h"

namespace glyphora {

void RoutineTransition::Play(TransitionDirection direction, double seconds, std::function<void()> finished) {
    host.StopRoutine(running);
    const double target = direction == TransitionDirection::In ? 1.0 : 0.0;
    // Only the distance left is timed: a 0.2 s hide begun at progress 0.25 lasts 0.05 s. Negative
    // lengths count as 0.
    const double length = std::max(0.0, seconds) * std::abs(target - shown);
    running = host.StartRoutine(Run(target, length, std::move(finished)));
}

void RoutineTransition::Snap(TransitionDirection direction) {
    host.StopRoutine(running);
    running = {};
    Pose(direction == TransitionDirection::In ? 1.0 : 0.0);
}

TransitionFactory RoutineTransition::Factory() {
    return [](Behaviour& host) { return std::make_unique<RoutineTransition>(host); };
}

Routine RoutineTransition::Run(double target, double seconds, std::function<void()> finished) {
    const Clock& clock = host.GetWorld().GetClock();
    const double from = shown;
    const double start = clock.GameTime();
    for (;;) {
        co_await NextFrame();
        if (TimeReached(clock.GameTime(), start + seconds)) {
            break;
        }
        Pose(from + (target - from) * ((clock.GameTime() - start) / seconds));
    }
    Pose(target);
    running = {};
    // Last: the callback may start the next move on this very object.
    if (finished) {
        finished();
    }
}

void RoutineTransition::Pose(double value) {
    shown = value;
    // Only the node gets the eased value; progress stays linear so that Play can take shares of
    // time from it. Progress 0.25 gives alpha 0.15625 and scale 0.83125.
    const auto eased = static_cast<float>(value * value * (3.0 - 2.0 * value));
    RectTransform& transform = host.GetNode().Transform();
    transform.alpha = eased;
    transform.scale = {HIDDEN_SCALE + (1.0f - HIDDEN_SCALE) * eased,
                       HIDDEN_SCALE + (1.0f - HIDDEN_SCALE) * eased};
}

}  // namespace glyphora

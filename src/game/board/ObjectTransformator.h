#pragma once

#include <functional>

#include "engine/event/Subscription.h"
#include "engine/math/Geometry.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"

namespace glyphora {

class Animator;

/// Moves its node from where it stands to a world position along two progress values (horizontal and
/// vertical, 0 to 1) that the node's animator drives, so the curve of the flight is the animation's.
/// Needs an Animator on the same node, present when the node wakes. Main thread only.
class ObjectTransformator final : public Behaviour {
public:
    static constexpr const char* PREPARE_TRIGGER = "PrepareTransformation";
    static constexpr const char* START_TRIGGER = "Transformation";
    /// The animator's named values for the two progress values.
    static constexpr const char* PROGRESS_X = "TransformationProgressX";
    static constexpr const char* PROGRESS_Y = "TransformationProgressY";
    /// The animation event that ends the flight.
    static constexpr const char* FINISH_EVENT = "OnTransformationFinished";

    /// Records the current world position as the start and `target` as the end. Unless `manualControl`,
    /// sets PREPARE_TRIGGER at once and START_TRIGGER after `delay` game seconds. `onFinish` runs once,
    /// at Finish.
    void StartTransition(Vec2 target, std::function<void()> onFinish, double delay, bool manualControl);
    /// Ends the flight at its end position and runs its completion, if any; nothing when none is active.
    void Finish();
    bool IsActive() const { return active; }

protected:
    void Awake() override;
    /// After the animators, so the position follows this frame's progress.
    void LateUpdate() override;

private:
    void Place(float progressX, float progressY);

    Ref<Animator> animator;
    Subscription finished;
    Vec2 start;
    Vec2 end;
    std::function<void()> onFinish;
    bool active = false;
};

}  // namespace glyphora

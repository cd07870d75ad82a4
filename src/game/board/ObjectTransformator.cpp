/*
 * Flies a node from its current world position to a target, with an Animator supplying the
 * progress. StartTransition stores both ends and fires the triggers, LateUpdate places the node
 * from the two progress values, and the animation's finish event calls Finish, which snaps to the
 * end and runs the completion.
 */
#include "game/board/ObjectTransformator.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/node/Node.h"

namespace glyphora {

void ObjectTransformator::Awake() {
    if (auto* found = GetNode().GetBehaviour<Animator>()) {
        animator = *found;
        finished = found->AddEventHandler(FINISH_EVENT, [this] { Finish(); });
    }
}

void ObjectTransformator::StartTransition(Vec2 target, std::function<void()> finish, double delay,
                                          bool manualControl) {
    start = GetNode().WorldPosition();
    end = target;
    onFinish = std::move(finish);
    active = true;
    Animator* driver = animator.Get();
    if (manualControl || driver == nullptr) {
        return;
    }
    driver->SetTrigger(PREPARE_TRIGGER);
    Invoke(START_TRIGGER, delay, [this] {
        // Looked up again because the animator may be gone after the delay.
        if (Animator* current = animator.Get()) {
            current->SetTrigger(START_TRIGGER);
        }
    });
}

void ObjectTransformator::LateUpdate() {
    if (const Animator* driver = animator.Get(); active && driver != nullptr) {
        Place(driver->Properties().Value(PROGRESS_X), driver->Properties().Value(PROGRESS_Y));
    }
}

void ObjectTransformator::Finish() {
    if (!active) {
        return;
    }
    active = false;
    Place(1.0f, 1.0f);
    // Emptied before the call, so the callback can start another transition without losing its new
    // completion.
    if (auto finish = std::exchange(onFinish, {})) {
        finish();
    }
}

void ObjectTransformator::Place(float progressX, float progressY) {
    // From (10, 20) to (110, 60), progress 0.5 and 0.25 give (60, 30).
    GetNode().SetWorldPosition(
        {start.x + (end.x - start.x) * progressX, start.y + (end.y - start.y) * progressY});
}

}  // namespace glyphora

#include "app/loading/SplashSequenceAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/node/Node.h"
#include "engine/routine/Waits.h"

namespace glyphora {

void SplashSequenceAnimation::CollectAnimators() {
    animators.clear();
    const Node& node = GetNode();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (Animator* animator = node.Child(i).GetBehaviour<Animator>()) {
            animators.emplace_back(*animator);
        }
    }
}

Routine SplashSequenceAnimation::Sequence() {
    while (true) {
        CollectAnimators();
        for (const Ref<Animator>& reference : animators) {
            if (Animator* animator = reference.Get()) {
                animator->SetTrigger(TRIGGER);
            }
            co_await WaitForSeconds(WaitInBetween);
        }
        // At least one frame passes even with no children and no rest, so the loop never spins.
        co_await WaitForSeconds(WaitInEnd);
    }
}

}  // namespace glyphora

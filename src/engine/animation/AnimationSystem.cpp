/*
 * Advances animators and tween runners once per frame through a hook on the engine. A step first
 * gathers references from the active part of the tree and only then calls Advance, because
 * callbacks raised while advancing may change the tree. Animators all run before runners.
 */
#include "engine/animation/AnimationSystem.h"

#include <cstddef>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/tween/TweenRunner.h"

namespace glyphora {

namespace {

// Holds Refs rather than plain pointers, so that a behaviour destroyed by an earlier callback in
// the step is noticed through Get instead of being used.
struct Snapshot {
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<TweenRunner>> runners;
};

// Only subtrees that are active are walked: nothing below an inactive node animates.
void Collect(const Node& node, Snapshot& snapshot) {
    if (!node.IsActiveSelf() || node.IsBeingDestroyed()) {
        return;
    }
    // The node's own behaviours come before its children, which gives parents their turn first.
    // The enabled flag is not looked at here but just before advancing, so an animator already
    // collected and then enabled by an earlier callback still moves in this step.
    for (std::size_t i = 0; i < node.BehaviourCount(); ++i) {
        Behaviour& behaviour = node.BehaviourAt(i);
        if (auto* animator = dynamic_cast<Animator*>(&behaviour)) {
            snapshot.animators.emplace_back(*animator);
        } else if (auto* runner = dynamic_cast<TweenRunner*>(&behaviour)) {
            snapshot.runners.emplace_back(*runner);
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Collect(node.Child(i), snapshot);
    }
}

}  // namespace

AnimationSystem::AnimationSystem(Engine& engine)
    : hook(engine.AddHook(FrameHook::AnimatorsAndTweens, [&world = engine.GetWorld()] { Step(world); })) {}

void AnimationSystem::Step(World& world) {
    Snapshot snapshot;
    for (const Node* root : world.Roots()) {
        Collect(*root, snapshot);
    }
    const Clock& clock = world.GetClock();
    // Each one is checked again: an earlier one's callbacks may have disabled or deactivated it.
    for (const Ref<Animator>& ref : snapshot.animators) {
        if (Animator* animator = ref.Get(); animator != nullptr && animator->IsActiveAndEnabled()) {
            animator->Advance(clock);
        }
    }
    for (const Ref<TweenRunner>& ref : snapshot.runners) {
        if (TweenRunner* runner = ref.Get(); runner != nullptr && runner->IsActiveAndEnabled()) {
            runner->Advance(clock);
        }
    }
}

}  // namespace glyphora

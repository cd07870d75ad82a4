#pragma once

#include "engine/event/Subscription.h"

namespace glyphora {

class Engine;
class World;

/// Runs the engine's animators and tween runners in the frame's AnimatorsAndTweens step, for as long
/// as it lives (the composition root keeps one beside the engine; so do tests). Each step walks the
/// tree of nodes active in the hierarchy and advances, over that snapshot, first every enabled Animator
/// in tree order, then every enabled TweenRunner in tree order; so a tween overrides an animator on a
/// shared property. Animators and runners added during the step join from the next one. Main thread
/// only.
class AnimationSystem {
public:
    /// The engine must outlive the system.
    explicit AnimationSystem(Engine& engine);

private:
    static void Step(World& world);

    Subscription hook;
};

}  // namespace glyphora

#pragma once

#include <memory>

#include "engine/math/Geometry.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"

namespace glyphora {

class Animator;
class AnimatorController;
class Node;
class ObjectTransformator;

/// The tutorials' pointing hand: a drawn hand whose pivot is its fingertip, moved by an
/// ObjectTransformator under its own animator's control (the animator's "Move" and "Step" states drive
/// the flight, "Tap" pulses the hand once it has arrived). Main thread only.
class TutorialHand final : public Behaviour {
public:
    static constexpr double MOVE_SECONDS = 0.7;
    static constexpr double STEP_SECONDS = 0.3;

    /// Builds a hand under `parent`, resting where it is placed.
    static TutorialHand& Build(Node& parent);
    static std::shared_ptr<const AnimatorController> Controller();

    /// Flies the fingertip to the world point `target`: a slow move that ends in a tapping pulse, or a
    /// quick step that ends pressed (tracing a word).
    void MoveTo(Vec2 target, bool quick = false);
    /// Puts the fingertip on `target` at once.
    void PlaceAt(Vec2 target);

protected:
    void Awake() override;

private:
    Ref<Animator> animator;
    Ref<ObjectTransformator> transformator;
};

}  // namespace glyphora

#pragma once

#include <memory>

namespace glyphora {

class Animator;
class AnimatorController;
class Node;

/// The artificial hand's picture drawn from rounded shapes: a pointing hand whose index fingertip sits
/// on the hand node's own point, and a ring at the fingertip while it touches.
struct AdDemoHandArt {
    /// Builds the picture under `hand` with its VideoAdsHandImage and its press animator, which it
    /// returns.
    static Animator& Build(Node& hand, std::shared_ptr<const AnimatorController> pressController);
};

}  // namespace glyphora

#pragma once

#include <memory>

#include "engine/animation/AnimatorController.h"

namespace glyphora {

/// The cells' animator controllers: appearance (plain and delayed), disappearance and the pack-word
/// flight for every cell; the animated cell adds its press, release and hint states, the hint state
/// carrying GameCellHintStateBehaviour. Built once and shared.
struct CellAnimations {
    static std::shared_ptr<const AnimatorController> Plain();
    static std::shared_ptr<const AnimatorController> Animated();
};

}  // namespace glyphora

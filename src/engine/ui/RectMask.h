#pragma once

#include "engine/node/Behaviour.h"

namespace glyphora {

/// Clips the node's subtree to the node's rectangle on the canvas (its axis-aligned bounds): nothing of
/// it draws outside, and ray casts outside miss it. Masks nest by intersection. A scroll view's node
/// carries one, so its content shows only inside the viewport.
class RectMask final : public Behaviour {};

}  // namespace glyphora

#pragma once

#include <vector>

#include "engine/math/Geometry.h"

namespace glyphora {

class Graphic;
class Node;
class World;

/// A node under a ray-cast point.
struct RaycastHit {
    Node* node = nullptr;
    /// The node's first enabled graphic that is a ray-cast target.
    Graphic* graphic = nullptr;
    /// Position in the canvases' draw order; a greater depth lies in front.
    int depth = 0;
};

/// Every node of the canvases whose rectangle contains `canvasPoint` (layout units) and that carries an
/// enabled ray-cast-target graphic, front-most first (the reverse of the draw order). Inactive nodes,
/// nodes under a group that blocks ray casts and points outside a node's mask are skipped; alpha does not
/// matter, so an invisible image still catches presses. The pointers are valid until the tree next
/// changes. Main thread, any phase.
std::vector<RaycastHit> RaycastAll(const World& world, Vec2 canvasPoint);

}  // namespace glyphora

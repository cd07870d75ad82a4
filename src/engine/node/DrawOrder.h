#pragma once

#include <vector>

namespace glyphora {

class Node;
class World;

/// The active nodes in the order they are drawn, back to front. Within a layer: the roots in order,
/// each node before its children, children in order. A node with a non-zero DrawLayer starts that
/// layer for its subtree (its descendants keep it unless they set their own), and layers are drawn in
/// increasing order (0 is the base), so a lifted node draws above everything of the lower layers.
/// Ray casts read the list backwards (front-most first). The pointers are valid until the tree next
/// changes; take the list in the phase that uses it.
std::vector<Node*> CollectDrawOrder(const World& world);

}  // namespace glyphora

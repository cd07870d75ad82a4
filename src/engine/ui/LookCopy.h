#pragma once

#include <string>

namespace glyphora {

class Node;

/// Copies what a subtree looks like under `parent`: every node with its name, transform, alpha and
/// active flag, and of its behaviours the images and labels (field for field) and the buttons, which come
/// out non-interactable. Nothing else is copied, and no copied graphic is a ray-cast target, so the
/// copy shows the original without behaving like it (an overlay can point at a control this way).
/// Main thread only.
Node& CopyLook(const Node& source, Node& parent, std::string name);

}  // namespace glyphora

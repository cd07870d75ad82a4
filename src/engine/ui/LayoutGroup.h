#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/node/Behaviour.h"

namespace glyphora {

class Node;

/// Where a layout puts its children (or its block of cells) in the padded rectangle.
enum class ChildAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The fractions of the spare room left of and above the children: 0, 0.5 or 1 on each axis.
Vec2 AlignmentFractions(ChildAlignment alignment);

/// Room kept free inside a layout's rectangle, in layout units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// A behaviour that places the active children of its node (inactive children are left alone and take
/// no room). A driven child gets top-left anchors, a size and a position; its pivot, scale and turns are
/// kept, so press scales and tilts still act about its own pivot.
///
/// Layouts run in the canvas's layout pass (RunLayoutPass), never on their own.
class LayoutGroup : public Behaviour {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    /// First pass, children before parents: lets a group size its own node from its children.
    virtual void FitToChildren() {}
    /// Second pass, parents before children: places the children in the node's rectangle.
    virtual void PlaceChildren() = 0;

protected:
    /// The active children, in order.
    std::vector<Node*> LayoutChildren() const;
    /// Gives `child` the rectangle `cell`, measured from the top-left corner of this node's rectangle.
    static void PlaceChild(Node& child, const Rect& cell);
};

/// Lays out the subtree of `root`: the enabled layout groups on active nodes size themselves from their
/// children (deepest first), then place their children (outermost first).
void RunLayoutPass(Node& root);

}  // namespace glyphora

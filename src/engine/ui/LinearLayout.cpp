/*
 * Places a group's active children one after another along a single axis and, if asked, first
 * makes the group's own node exactly as long as they need. Both steps go through Axes, which swaps
 * x and y, so the sums are written once for rows and columns. Fitting has to run before placing,
 * since placing reads the node's rectangle that fitting may have changed.
 */
#include "engine/ui/LinearLayout.h"

#include <vector>

#include "engine/node/Node.h"

namespace glyphora {
namespace {

// Lengths along and across the line, so one piece of code serves both directions.
struct Axes {
    bool vertical;

    float Main(Vec2 v) const { return vertical ? v.y : v.x; }
    float Cross(Vec2 v) const { return vertical ? v.x : v.y; }
    Vec2 Make(float main, float cross) const { return vertical ? Vec2{cross, main} : Vec2{main, cross}; }
};

Vec2 SizeOf(const Node& child, const Rect& parentRect) {
    const Rect rect = child.Transform().LayoutIn(parentRect);
    return {rect.width, rect.height};
}

}  // namespace

void LinearLayout::FitToChildren() {
    if (!fitToChildren) {
        return;
    }
    const Axes axes{vertical};
    const std::vector<Node*> children = LayoutChildren();
    const Rect own = GetNode().LocalRect();
    float length = axes.Main({padding.left + padding.right, padding.top + padding.bottom});
    for (const Node* child : children) {
        length += axes.Main(SizeOf(*child, own));
    }
    // Without the guard an empty group would wrap the unsigned size() - 1; as it is, such a group
    // shrinks to its padding alone.
    if (children.size() > 1) {
        length += spacing * static_cast<float>(children.size() - 1);
    }
    // Only the difference is added: a node 100 long whose children need 130 gets 30 more along the
    // line, and its cross size stays.
    Vec2& sizeDelta = GetNode().Transform().sizeDelta;
    const float current = axes.Main({own.width, own.height});
    sizeDelta = sizeDelta + axes.Make(length - current, 0.0f);
}

void LinearLayout::PlaceChildren() {
    const std::vector<Node*> children = LayoutChildren();
    if (children.empty()) {
        return;
    }
    const Axes axes{vertical};
    const Rect own = GetNode().LocalRect();
    const Vec2 room{own.width - padding.left - padding.right, own.height - padding.top - padding.bottom};
    const bool controlMain = vertical ? controlChildHeight : controlChildWidth;
    const bool controlCross = vertical ? controlChildWidth : controlChildHeight;
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    // With 320 of padded room, three children and a spacing of 10, each gets (320 - 20) / 3 = 100.
    const float sharedLength = (axes.Main(room) - gaps) / static_cast<float>(children.size());

    std::vector<Vec2> sizes;
    sizes.reserve(children.size());
    float line = gaps;
    for (const Node* child : children) {
        const Vec2 size = SizeOf(*child, own);
        sizes.push_back(axes.Make(controlMain ? sharedLength : axes.Main(size),
                                  controlCross ? axes.Cross(room) : axes.Cross(size)));
        line += axes.Main(sizes.back());
    }

    const Vec2 fractions = AlignmentFractions(childAlignment);
    const Vec2 origin{padding.left, padding.top};
    float along = axes.Main(origin) + (axes.Main(room) - line) * axes.Main(fractions);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vec2 size = sizes[i];
        const float across =
            axes.Cross(origin) + (axes.Cross(room) - axes.Cross(size)) * axes.Cross(fractions);
        const Vec2 corner = axes.Make(along, across);
        PlaceChild(*children[i], Rect{corner.x, corner.y, size.x, size.y});
        along += axes.Main(size) + spacing;
    }
}

}  // namespace glyphora

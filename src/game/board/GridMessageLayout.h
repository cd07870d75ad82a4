#pragma once

#include <string_view>

#include "engine/math/Geometry.h"

namespace glyphora {

class Image;
class Label;
class Node;
class ViewRegistry;

/// The parts of a message bubble over the board.
struct MessageParts {
    Node& node;
    Image& background;
    Label& label;
};

/// A pill with white text, anchored at `anchor` of `parent`.
MessageParts BuildMessageNode(Node& parent, std::string_view name, Vec2 anchor);

/// When a view of that name is visible: cancels its auto-hide and hides it at once.
void HideAtOnce(ViewRegistry& views, std::string_view category, std::string_view name);

}  // namespace glyphora

#pragma once

#include "engine/math/Geometry.h"
#include "engine/node/Node.h"

namespace glyphora {

class RectTransformExtensions {
public:
    RectTransformExtensions() = delete;

    /// The average of the four corners of the node's rectangle on the canvas, scale and turns included
    /// (the pivot need not be the centre).
    static Vec2 WorldCenter(const Node& node);
};

}  // namespace glyphora

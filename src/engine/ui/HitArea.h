#pragma once

#include "engine/ui/Graphic.h"

namespace glyphora {

/// A ray-cast target over its node's whole rectangle that draws nothing: it lets a node made of
/// several graphics catch the points where they meet.
class HitArea final : public Graphic {
public:
    void Draw(Renderer&, const DrawPlacement&) override {}
};

}  // namespace glyphora

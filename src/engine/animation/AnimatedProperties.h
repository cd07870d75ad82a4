#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Geometry.h"

namespace glyphora {

class Node;

/// What an animator animates beyond the node's transform: a tint for the node's own widgets and
/// named values for its behaviours (a transition's progress, say). Written in the animators step;
/// widgets read it when they draw, behaviours in LateUpdate or later.
class AnimatedProperties {
public:
    /// Multiplies the colour of the node's widgets channel by channel; white (no change) until a tint
    /// track writes it.
    Color tint{255, 255, 255, 255};

    /// The named value, or `fallback` while no track has written it.
    float Value(std::string_view name, float fallback = 0.0f) const;
    void SetValue(std::string_view name, float value);

private:
    std::vector<std::pair<std::string, float>> values;  // a handful at most: a list beats a map
};

/// The tint that the node's animator gives its widgets: white without an animator.
Color AnimatedTint(const Node& node);

}  // namespace glyphora

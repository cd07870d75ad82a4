/*
 * Keeps the animated values that have no place in a node's transform, and gives widgets their
 * tint. Values are found by a linear search on the name.
 */
#include "engine/animation/AnimatedProperties.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/node/Node.h"

namespace glyphora {

float AnimatedProperties::Value(std::string_view name, float fallback) const {
    const auto found =
        std::find_if(values.begin(), values.end(), [name](const auto& entry) { return entry.first == name; });
    return found != values.end() ? found->second : fallback;
}

// Overwriting an existing entry keeps names unique, which the search in Value relies on: it
// returns the first match, so a second entry of the same name would never be read.
void AnimatedProperties::SetValue(std::string_view name, float value) {
    const auto found =
        std::find_if(values.begin(), values.end(), [name](const auto& entry) { return entry.first == name; });
    if (found != values.end()) {
        found->second = value;
    } else {
        values.emplace_back(std::string(name), value);
    }
}

Color AnimatedTint(const Node& node) {
    const Animator* animator = node.GetBehaviour<Animator>();
    return animator != nullptr ? animator->Properties().tint : Color{255, 255, 255, 255};
}

}  // namespace glyphora

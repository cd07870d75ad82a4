#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace glyphora {

/// What a track of an animator state animates.
enum class AnimatedProperty {
    PositionOffset,  // Vec2 added to the node's anchoredPosition (see Animator)
    Scale,           // Vec2
    RotationZ,       // degrees
    RotationX,       // degrees
    Alpha,           // the node's own alpha
    Tint,            // Color for the node's widgets (AnimatedProperties)
    Value,           // a named float that behaviours read (AnimatedProperties)
};

/// Up to four channels: x, y of a Vec2; r, g, b, a (0-255) of a Color; the first alone of a float.
using TrackValue = std::array<float, 4>;

/// One key of a track. `ease` shapes the way from the previous key to this one.
struct Keyframe {
    double time = 0.0;
    TrackValue value{};
    Ease ease = Ease::Linear;
};

/// The keys of one property over a state's time. Immutable once built.
class AnimationTrack {
public:
    /// Keys are ordered by time (keys of equal times keep their order: the later one wins at that
    /// time, which makes a jump). Throws std::invalid_argument without keys or with a key at a
    /// negative or non-finite time. `valueName` names a Value track and is empty for the others.
    AnimationTrack(AnimatedProperty property, std::string valueName, std::vector<Keyframe> keys);

    AnimatedProperty Property() const { return property; }
    const std::string& ValueName() const { return valueName; }

    /// The value at `time`: the first key's before the first key, the last key's after the last one,
    /// exactly a key's value at its time, and in between the later key's ease of the way between them.
    TrackValue Sample(double time) const;

private:
    AnimatedProperty property;
    std::string valueName;
    std::vector<Keyframe> keys;
};

}  // namespace glyphora

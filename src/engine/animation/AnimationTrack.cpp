/*
 * Stores the keys of one animated property and interpolates between them. The constructor
 * establishes what Sample depends on: at least one key, finite times and ascending order.
 */
#include "engine/animation/AnimationTrack.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace glyphora {

AnimationTrack::AnimationTrack(AnimatedProperty property, std::string valueName, std::vector<Keyframe> keys)
    : property(property), valueName(std::move(valueName)), keys(std::move(keys)) {
    // The parameter of the same name has been moved from, so the checks and the sort must go
    // through this->keys.
    if (this->keys.empty()) {
        throw std::invalid_argument("an animation track needs at least one key");
    }
    for (const Keyframe& key : this->keys) {
        // A NaN time would also break the ordering that the sort and the binary search need.
        if (!std::isfinite(key.time) || key.time < 0.0) {
            throw std::invalid_argument("an animation key lies at a negative or non-finite time");
        }
    }
    std::stable_sort(this->keys.begin(), this->keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

TrackValue AnimationTrack::Sample(double time) const {
    // Finds the first key strictly later than the time. With keys at 0, 1 and 1, sampling at 1
    // passes both equal keys and returns the last one, which makes the jump.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](double t, const Keyframe& key) { return t < key.time; });
    if (next == keys.begin()) {
        return keys.front().value;
    }
    if (next == keys.end()) {
        return keys.back().value;
    }
    const Keyframe& before = *(next - 1);
    // The divisor is above zero, since before.time <= time < next->time. Linear keys of 10 at 0 s
    // and 20 at 2 s give a share of 0.25 and a value of 12.5 at 0.5 s.
    const float share =
        ApplyEase(next->ease, static_cast<float>((time - before.time) / (next->time - before.time)));
    TrackValue value{};
    for (std::size_t i = 0; i < value.size(); ++i) {
        value[i] = Lerp(before.value[i], next->value[i], share);
    }
    return value;
}

}  // namespace glyphora

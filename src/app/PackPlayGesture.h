#pragma once

#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace glyphora {

/// The pointer events a hand makes on the main screen towards playing a pack: a press and release on
/// the pack tile's play button once it is well inside the list (tiles near the list's edges are
/// squashed by its edge effects), else a drag of the list towards it. `clicks` tells which. Empty when
/// the main screen or its list is not there.
struct PackPlayGesture {
    std::vector<InputEvent> events;
    bool clicks = false;
};

PackPlayGesture GestureTowardsPlaying(std::string_view packId);

struct PackData;
/// The first unlocked pack not completed yet, the one a player plays on; null when none is left.
const PackData* PackInProgress();

}  // namespace glyphora

#pragma once

#include "engine/sdl/SdlDrawCommand.h"

#include <cstddef>
#include <span>
#include <vector>

namespace glyphora {

/// The most rectangles ChangedAreas answers with; more are joined, least extra area first.
inline constexpr size_t MAX_CHANGED_AREAS = 8;
/// How far ahead (draws skipped on both sides together) ChangedAreas looks for the frames to agree again
/// after a difference; past it, everything after the difference counts as changed.
inline constexpr size_t DAMAGE_LOOKAHEAD = 32;

/// The parts of `output` to draw again when the frame drawn from `now` replaces the one drawn from
/// `before`. The two lists are aligned in order, so a draw added or removed shifts nothing after it; the
/// reach of every draw left unpaired counts. A pixel outside the answer is touched by the same draws in
/// the same order in both frames, so it keeps its value. At most MAX_CHANGED_AREAS rectangles, none
/// overlapping another; just `output` when they would cover most of it; none when nothing changed.
std::vector<SDL_Rect> ChangedAreas(std::span<const SdlDrawCommand> before,
                                   std::span<const SdlDrawCommand> now, const SDL_Rect& output);

}  // namespace glyphora

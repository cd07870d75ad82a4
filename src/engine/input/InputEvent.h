#pragma once

#include "engine/math/Geometry.h"

#include <cstdint>

namespace glyphora {

enum class InputEventType : uint8_t {
    PointerDown,    ///< the primary pointer (left mouse button or first finger) went down at `position`
    PointerMove,    ///< the primary pointer moved to `position` (reported while up too, for a mouse)
    PointerUp,      ///< the primary pointer was released at `position`
    PointerCancel,  ///< a press ended without a release (the window went away under it); no click
    Wheel,          ///< scrolled by `wheel` notches: +y away from the player, +x to the right
    Back,           ///< the back key (Escape on a desktop)
    Pause,          ///< the game went to the background (minimised, focus lost)
    Resume,         ///< the game came back from the background
    Resize,         ///< the window's drawable size changed; the layout must be recomputed
    Quit,           ///< the player closed the window
};

/// One input occurrence, in the order it happened. Positions are layout units.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position;
    Vec2 wheel;

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace glyphora

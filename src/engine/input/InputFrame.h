#pragma once

#include "engine/input/InputEvent.h"
#include "engine/math/Geometry.h"

#include <vector>

namespace glyphora {

/// The primary pointer after the events of a frame.
struct PointerState {
    bool down = false;
    Vec2 position;
};

/// The input of one frame: its events in order and the pointer state they leave behind. A backend fills
/// it once per frame before the updates run; the game reads it during the frame.
class InputFrame {
public:
    /// Appends an event and follows it in the pointer state and the quit flag.
    void Push(const InputEvent& event);
    /// Starts the next frame: drops the events, keeps the pointer state and the quit flag.
    void BeginFrame() { events.clear(); }

    const std::vector<InputEvent>& Events() const { return events; }
    const PointerState& Pointer() const { return pointer; }
    bool QuitRequested() const { return quitRequested; }

private:
    std::vector<InputEvent> events;
    PointerState pointer;
    bool quitRequested = false;
};

}  // namespace glyphora

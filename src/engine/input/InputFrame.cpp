/*
 * Collects a frame's events in order and folds each one into a running pointer state and quit
 * flag.
 */
#include "engine/input/InputFrame.h"

namespace glyphora {

void InputFrame::Push(const InputEvent& event) {
    events.push_back(event);
    switch (event.type) {
        case InputEventType::PointerDown:
            pointer = {true, event.position};
            break;
        case InputEventType::PointerMove:
            // Leaves `down` alone, so a drag stays pressed and a hovering mouse stays released.
            pointer.position = event.position;
            break;
        case InputEventType::PointerUp:
        case InputEventType::PointerCancel:
            pointer = {false, event.position};
            break;
        case InputEventType::Quit:
            quitRequested = true;
            break;
        default:
            break;
    }
}

}  // namespace glyphora

#pragma once

#include "engine/input/InputFrame.h"
#include "engine/render/LayoutScaler.h"

#include <SDL.h>

#include <optional>

namespace glyphora {

/// Turns SDL events into the engine's input events. Tracks one primary pointer: the left mouse button, or
/// the first finger down while nothing else is pressed (touch screens also send emulated mouse events,
/// which are ignored so a tap counts once). Pause and Resume are reported once per change, whatever mix of
/// focus, minimise and background events caused it; a press still held when the game pauses is
/// cancelled. Main thread only.
class SdlInput {
public:
    /// Where window points land in layout units.
    struct Mapping {
        LayoutScaler layout;
        /// Drawable pixels per window point (SdlWindow::PixelRatio).
        float pixelRatio = 1.0f;
    };

    /// Appends what `event` means to `frame`; most SDL events mean nothing and add nothing.
    void Translate(const SDL_Event& event, const Mapping& mapping, InputFrame& frame);
    /// Drains SDL's queue into `frame` (call once per frame, after frame.BeginFrame()).
    void Poll(const Mapping& mapping, InputFrame& frame);

    bool Paused() const { return paused; }

private:
    void Pause(InputFrame& frame);
    void Resume(InputFrame& frame);
    void TranslateWindowEvent(const SDL_WindowEvent& event, InputFrame& frame);
    void TranslateFinger(const SDL_TouchFingerEvent& event, const Mapping& mapping, InputFrame& frame);

    enum class Owner { None, Mouse, Finger };
    Owner owner = Owner::None;
    SDL_FingerID finger = 0;
    Vec2 lastPosition;
    bool paused = false;
};

}  // namespace glyphora

/*
 * Drains SDL's event queue and pushes the matching engine events into the frame. Translate sorts
 * events by type and hands window and finger events to their own methods. Mouse and fingers share
 * `owner`: a press claims it, and only the same device (for touch, the same finger) can release
 * it. Pause and Resume share the `paused` flag, which lets through one report per change and
 * blocks new presses while it is set.
 */
#include "engine/sdl/SdlInput.h"

namespace glyphora {
namespace {

// Mouse positions come in window points and are scaled to pixels first: at a ratio of 2, a click
// at (100, 50) reaches ToLayout as (200, 100).
Vec2 FromPoints(int x, int y, const SdlInput::Mapping& mapping) {
    return mapping.layout.ToLayout(Vec2{static_cast<float>(x), static_cast<float>(y)} * mapping.pixelRatio);
}

}  // namespace

void SdlInput::Poll(const Mapping& mapping, InputFrame& frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Translate(event, mapping, frame);
    }
}

void SdlInput::Pause(InputFrame& frame) {
    if (paused) {
        return;
    }
    paused = true;
    // The cancel goes out before the Pause event, at the last known position. With the owner
    // cleared, the release that arrives later for this press is ignored.
    if (owner != Owner::None) {
        owner = Owner::None;
        frame.Push({InputEventType::PointerCancel, lastPosition, {}});
    }
    frame.Push({InputEventType::Pause, {}, {}});
}

void SdlInput::Resume(InputFrame& frame) {
    if (paused) {
        paused = false;
        frame.Push({InputEventType::Resume, {}, {}});
    }
}

// One minimise can bring several of these events, such as a lost focus and a hidden window; the
// flag in Pause and Resume reduces them to one report.
void SdlInput::TranslateWindowEvent(const SDL_WindowEvent& event, InputFrame& frame) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Pause(frame);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Resume(frame);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            frame.Push({InputEventType::Resize, {}, {}});
            break;
        default:
            break;
    }
}

void SdlInput::TranslateFinger(const SDL_TouchFingerEvent& event, const Mapping& mapping, InputFrame& frame) {
    // Finger positions are fractions of the window.
    const Vec2 pixels = mapping.layout.WindowPixels();
    // Scaled by the window's pixel size, so the pixel ratio plays no part here: in a window of
    // 1080 × 2400 pixels, a touch at (0.5, 0.25) is pixel (540, 600).
    const Vec2 position = mapping.layout.ToLayout(Vec2{event.x * pixels.x, event.y * pixels.y});
    if (event.type == SDL_FINGERDOWN) {
        if (owner == Owner::None && !paused) {
            owner = Owner::Finger;
            finger = event.fingerId;
            lastPosition = position;
            frame.Push({InputEventType::PointerDown, position, {}});
        }
        return;
    }
    // Drops the moves and lifts of a second finger, and those of a finger whose press was refused
    // or cancelled by a pause.
    if (owner != Owner::Finger || event.fingerId != finger) {
        return;
    }
    lastPosition = position;
    if (event.type == SDL_FINGERUP) {
        owner = Owner::None;
        frame.Push({InputEventType::PointerUp, position, {}});
    } else {
        frame.Push({InputEventType::PointerMove, position, {}});
    }
}

void SdlInput::Translate(const SDL_Event& event, const Mapping& mapping, InputFrame& frame) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL marks mouse events made from touches with SDL_TOUCH_MOUSEID; the finger events
            // already report those.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                owner == Owner::None && !paused) {
                owner = Owner::Mouse;
                lastPosition = FromPoints(event.button.x, event.button.y, mapping);
                frame.Push({InputEventType::PointerDown, lastPosition, {}});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                owner == Owner::Mouse) {
                owner = Owner::None;
                lastPosition = FromPoints(event.button.x, event.button.y, mapping);
                frame.Push({InputEventType::PointerUp, lastPosition, {}});
            }
            break;
        case SDL_MOUSEMOTION:
            // A mouse hovers without a press; a finger owns the pointer while it is down.
            if (event.motion.which != SDL_TOUCH_MOUSEID && owner != Owner::Finger) {
                lastPosition = FromPoints(event.motion.x, event.motion.y, mapping);
                frame.Push({InputEventType::PointerMove, lastPosition, {}});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            TranslateFinger(event.tfinger, mapping, frame);
            break;
        case SDL_MOUSEWHEEL: {
            const float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // The wheel event is placed where the pointer was last seen. A flipped direction
            // negates both axes, so a preciseY of -1 is pushed as 1.
            frame.Push({InputEventType::Wheel, lastPosition,
                        Vec2{event.wheel.preciseX, event.wheel.preciseY} * direction});
            break;
        }
        case SDL_KEYDOWN:
            // Key repeats are skipped, so holding the key down gives a single Back.
            if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) &&
                event.key.repeat == 0) {
                frame.Push({InputEventType::Back, {}, {}});
            }
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window, frame);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Pause(frame);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Resume(frame);
            break;
        case SDL_QUIT:
            frame.Push({InputEventType::Quit, {}, {}});
            break;
        default:
            break;
    }
}

}  // namespace glyphora

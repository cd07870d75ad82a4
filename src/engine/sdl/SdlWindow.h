#pragma once

#include "engine/math/Geometry.h"
#include "engine/sdl/SdlHandles.h"

#include <string>

namespace glyphora {

struct WindowOptions {
    std::string title = "Glyphora";
    /// Size in window points; a portrait phone by default.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool hidden = false;
    /// Wait for the display's refresh on present (the game); off for benchmarks.
    bool vsync = true;
};

/// The game's window and the SDL renderer that draws into it. High-DPI aware: the drawable may have more
/// pixels than the window has points (PixelRatio). Needs a live SdlContext with video; throws SdlError
/// when no window or renderer can be made. Main thread only.
class SdlWindow {
public:
    explicit SdlWindow(const WindowOptions& options = {});

    SDL_Window* Window() const { return window.get(); }
    /// Owned by the window; valid while it lives.
    SDL_Renderer* Renderer() const { return renderer.get(); }
    /// The drawable size in pixels (what the renderer draws and LayoutScaler maps).
    Vec2 PixelSize() const;
    /// Drawable pixels per window point along x (mouse positions arrive in points).
    float PixelRatio() const;
    /// The SDL render driver in use ("software", "opengl", ...).
    std::string RendererName() const;

private:
    SdlPtr<SDL_Window> window;
    SdlPtr<SDL_Renderer> renderer;
};

}  // namespace glyphora

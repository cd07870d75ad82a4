/*
 * Creates a window and an SDL renderer for it, preferring an accelerated driver and falling back
 * to software, then answers questions about the drawable. Construction throws if either handle
 * cannot be made, so the other methods can rely on both.
 */
#include "engine/sdl/SdlWindow.h"

#include "engine/log/Log.h"

namespace glyphora {

SdlWindow::SdlWindow(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags));
    if (!window) {
        throw SdlError("SDL_CreateWindow");
    }
    // Sprites are stretched; glyph and corner textures are drawn 1:1 and stay sharp either way.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // The renderer member is declared after the window, so it is destroyed first, while its window
    // still exists.
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
    if (!renderer) {
        Log::Info(std::string("No accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        throw SdlError("SDL_CreateRenderer");
    }
}

Vec2 SdlWindow::PixelSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// A window 540 points wide with a 1080 pixel drawable gives 2. A width of zero gives 1 instead of
// a division by zero.
float SdlWindow::PixelRatio() const {
    int points = 0;
    int unused = 0;
    SDL_GetWindowSize(window.get(), &points, &unused);
    return points > 0 ? PixelSize().x / static_cast<float>(points) : 1.0f;
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info{};
    // The driver name is copied into the returned string, so callers do not depend on SDL's
    // pointer.
    return SDL_GetRendererInfo(renderer.get(), &info) == 0 && info.name ? info.name : "unknown";
}

}  // namespace glyphora

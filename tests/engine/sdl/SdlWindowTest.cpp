/*
 * Opens real SDL windows, draws through the renderer and checks single pixels of the result. Both
 * tests take the same path: a context, a window, a renderer on that window, a layout fitted to its
 * pixel size, then a readback between BeginFrame and EndFrame. The context and window sit in
 * optionals so that they outlive the try block, and a machine that can't open them skips the test.
 */
#include "engine/files/AssetsRoot.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <optional>

namespace glyphora {
namespace {

TEST(SdlWindow, OpensAPortraitWindowAndDrawsAFrameIntoIt) {
    std::optional<SdlContext> context;
    std::optional<SdlWindow> window;
    try {
        context.emplace(true);
        window.emplace(WindowOptions{.vsync = false});
    } catch (const SdlError& error) {
        GTEST_SKIP() << "no display: " << error.what();
    }
    EXPECT_EQ(window->PixelSize(), (Vec2{540, 960}));
    EXPECT_STREQ(SDL_GetWindowTitle(window->Window()), "Glyphora");

    SdlRenderer renderer(window->Renderer(), FindAssetsRoot().value_or(std::filesystem::path()));
    LayoutScaler layout;
    layout.Update(window->PixelSize());
    const Color coral = Color::FromRgb(0xFF7A45);
    renderer.BeginFrame(layout, Color::FromRgb(0xFFF4E8));
    renderer.FillRoundedRect({70, 330, 400, 300}, 28, coral);
    renderer.DrawText("Glyphora · Ёж · Größe", Font{FontWeight::Bold, 28}, {0, 60, 540, 60}, {}, Color{});
    const PixelBuffer frame = renderer.ReadPixels();
    renderer.EndFrame();

    ASSERT_TRUE(frame.IsValid());
    // The rectangle spans x 70 to 470 and y 330 to 630, so (270, 480) is its centre. Its bounding
    // corner (70, 330) lies outside the arc of radius 28 and keeps the background.
    EXPECT_EQ(frame.At(270, 480), coral) << "renderer: " << window->RendererName();
    EXPECT_EQ(frame.At(70, 330), Color::FromRgb(0xFFF4E8));
    int inked = 0;
    // Row 90 is the middle of the text box, y 60 to 120. The background's red is 0xFF, so a red
    // below 100 there comes from the glyphs.
    for (int x = 0; x < 540; ++x) {
        inked += frame.At(x, 90).r < 100 ? 1 : 0;
    }
    EXPECT_GT(inked, 20) << "the title line must show text";
}

// On the software driver the window's surface keeps the pixels of unchanged draws; any event of the
// window (a resize, an exposure) may lose them, so the frame after it is drawn whole.
TEST(SdlWindow, AWindowEventDrawsTheSoftwareDriversNextFrameWhole) {
    std::optional<SdlContext> context;
    std::optional<SdlWindow> window;
    try {
        context.emplace(true);
        // The hint counts when the renderer is created, so it has to be set before the window is.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        window.emplace(WindowOptions{.vsync = false});
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    } catch (const SdlError& error) {
        GTEST_SKIP() << "no display: " << error.what();
    }
    ASSERT_EQ(window->RendererName(), "software");
    SdlRenderer renderer(window->Renderer(), FindAssetsRoot().value_or(std::filesystem::path()));
    LayoutScaler layout;
    layout.Update(window->PixelSize());
    const Color background = Color::FromRgb(0xFFF4E8);
    const auto frame = [&] {
        renderer.BeginFrame(layout, background);
        renderer.FillRoundedRect({70, 330, 400, 300}, 28, Color::FromRgb(0xFF7A45));
        const PixelBuffer pixels = renderer.ReadPixels();
        renderer.EndFrame();
        // (20, 20) lies inside the square that mark blackens and outside the rounded rectangle, so
        // it tells a kept pixel from a repainted one.
        return pixels.At(20, 20);
    };
    const auto mark = [&] {
        SDL_Surface* surface = SDL_GetWindowSurface(window->Window());
        ASSERT_NE(surface, nullptr);
        // A clip left on the surface would cut the fill short.
        SDL_SetClipRect(surface, nullptr);
        const SDL_Rect corner{10, 10, 20, 20};
        SDL_FillRect(surface, &corner, SDL_MapRGB(surface->format, 0, 0, 0));
    };
    const auto pushEvent = [&](Uint32 windowId) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_EXPOSED;
        event.window.windowID = windowId;
        SDL_PushEvent(&event);
    };
    frame();
    mark();
    pushEvent(SDL_GetWindowID(window->Window()) + 1);  // another window's
    EXPECT_EQ(frame(), (Color{0, 0, 0, 255})) << "kept while nothing happened to this window";
    pushEvent(SDL_GetWindowID(window->Window()));
    EXPECT_EQ(frame(), background);
}

}  // namespace
}  // namespace glyphora

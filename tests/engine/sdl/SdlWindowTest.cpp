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
    EXPECT_EQ(frame.At(270, 480), coral) << "renderer: " << window->RendererName();
    EXPECT_EQ(frame.At(70, 330), Color::FromRgb(0xFFF4E8));
    int inked = 0;
    for (int x = 0; x < 540; ++x) {
        inked += frame.At(x, 90).r < 100 ? 1 : 0;
    }
    EXPECT_GT(inked, 20) << "the title line must show text";
}

}  // namespace
}  // namespace glyphora

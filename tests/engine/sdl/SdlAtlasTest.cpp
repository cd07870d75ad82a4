/*
 * Checks that drawings cached in the atlas survive it running out of room and starting over. One
 * test adds blocks to SdlAtlas directly and compares the regions it hands back with its generation
 * counter. The other two go through SdlRenderer and share a helper that draws, reads the pixels,
 * floods the atlas, then draws and reads again inside the same frame.
 */
#include "engine/files/AssetsRoot.h"
#include "engine/sdl/SdlAtlas.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glyphora {
namespace {

constexpr Color WHITE{255, 255, 255, 255};
constexpr Color BLACK{0, 0, 0, 255};

class SdlAtlasTest : public ::testing::Test {
protected:
    SdlAtlasTest()
        : context(false),
          surface(SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())) {}

    // The order matters: the renderer draws into the surface, so it is created after it and
    // destroyed before it, and the context outlives both.
    SdlContext context;
    SdlPtr<SDL_Surface> surface;
    SdlPtr<SDL_Renderer> renderer;
};

TEST_F(SdlAtlasTest, StartsOverWhenFullAndKeepsTheWhiteBlock) {
    SdlAtlas atlas(renderer.get());
    ASSERT_NE(atlas.Texture(), nullptr);
    // Large enough for the too-wide request at the end as well: 2048 × 10 is 20,480 pixels of
    // these 360,000.
    const std::vector<Uint32> block(600 * 600, 0xFF102030u);
    const uint64_t first = atlas.Generation();
    std::vector<AtlasRegion> regions;
    for (int i = 0; i < 10; ++i) {  // 2048 × 2048 holds nine 600 × 600 blocks, not ten
        const auto region = atlas.Add(600, 600, block.data(), 600 * 4);
        ASSERT_TRUE(region);
        regions.push_back(*region);
    }
    EXPECT_GT(atlas.Generation(), first);
    EXPECT_FALSE(atlas.IsCurrent(regions.front()));
    EXPECT_TRUE(atlas.IsCurrent(regions.back()));
    const SDL_Rect white = atlas.White();
    EXPECT_GT(white.w, 0);
    // Regions of an older generation are skipped, as their places may have been handed out again.
    for (const AtlasRegion& region : regions) {
        if (atlas.IsCurrent(region)) {
            EXPECT_FALSE(SDL_HasIntersection(&region.rect, &white)) << "a picture covers the white block";
        }
    }
    EXPECT_FALSE(atlas.Add(SdlAtlas::SIZE, 10, block.data(), SdlAtlas::SIZE * 4)) << "wider than the atlas";
}

// Counts the dark pixels of a frame: the ink of black text on white.
int Ink(const PixelBuffer& frame) {
    int ink = 0;
    for (const Color pixel : frame.pixels) {
        ink += pixel.r < 128 ? 1 : 0;
    }
    return ink;
}

// Draws a black rounded square and a word, then overflows the atlas with `flood`, then draws the same
// two again: what was cached before the atlas started over must come back identical.
void ExpectRedrawnAfterTheAtlasStartsOver(SdlRenderer& sdl, const std::function<void()>& flood) {
    LayoutScaler layout(Vec2{400, 200});
    layout.Update({400, 200});
    const Font font{FontWeight::ExtraBold, 60};
    const Rect box{0, 0, 400, 200};
    // The white fill comes first so that it hides whatever the flood drew, and both readings start
    // from the same background.
    const auto draw = [&] {
        sdl.FillRect(box, WHITE);
        sdl.FillRoundedRect({10, 10, 100, 100}, 30, BLACK);
        sdl.DrawText("Жук", font, box, {}, BLACK);
    };

    sdl.BeginFrame(layout, WHITE);
    draw();
    const PixelBuffer before = sdl.ReadPixels();
    const uint64_t generation = sdl.Atlas().Generation();
    flood();
    draw();
    const PixelBuffer after = sdl.ReadPixels();
    sdl.EndFrame();

    ASSERT_GT(sdl.Atlas().Generation(), generation) << "the atlas must have started over";
    // Without a minimum of ink, two blank frames would pass the comparisons below.
    ASSERT_GT(Ink(before), 1000);
    EXPECT_EQ(Ink(after), Ink(before));
    // With radius 30 the arc's centre is (40, 40), so (10, 10) lies outside the arc and (20, 20)
    // just inside it.
    EXPECT_EQ(after.At(10, 10), before.At(10, 10));
    EXPECT_EQ(after.At(20, 20), before.At(20, 20));
    EXPECT_EQ(after.At(60, 60), BLACK);
}

TEST_F(SdlAtlasTest, CornersCachedBeforeTheAtlasStartsOverAreDrawnAgain) {
    SdlRenderer sdl(renderer.get(), FindAssetsRoot().value_or(std::filesystem::path()));
    ExpectRedrawnAfterTheAtlasStartsOver(sdl, [&] {
        // Five different radii, 400 to 480, at a quarter each: the fifth no longer fits.
        for (int radius = 400; radius < 500; radius += 20) {  // each disc takes a quarter of the atlas
            sdl.FillRoundedRect({0, 0, 1000, 1000}, static_cast<float>(radius), BLACK);
        }
    });
}

TEST_F(SdlAtlasTest, TextCachedInTheAtlasBeforeItStartsOverIsDrawnAgain) {
    SdlRenderer sdl(renderer.get(), FindAssetsRoot().value_or(std::filesystem::path()),
                    QuadPath::Geometry);  // lines live in the atlas
    ExpectRedrawnAfterTheAtlasStartsOver(sdl, [&] {
        // The number makes each string a new line, so a cached one cannot be reused and the atlas
        // keeps filling.
        for (int i = 0; i < 60; ++i) {
            sdl.DrawText("Ёлка " + std::to_string(i), Font{FontWeight::Bold, 150}, {0, 0, 400, 200}, {},
                         BLACK);
        }
    });
}

}  // namespace
}  // namespace glyphora

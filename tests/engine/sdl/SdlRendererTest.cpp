/*
 * Checks SdlRenderer by drawing on a software renderer and reading the pixels back. The first
 * tests cover shapes, clipping, opacity, text and sprites, and the baked sprite is compared with
 * SDL's own scaled copy. The kept-frame tests draw the same scenes through two renderers, one of
 * which redraws everything, and then mark the surface directly to see which pixels are left alone.
 * The fixture opens a white frame before each test, and tests that go on to draw with another
 * SdlRenderer end that frame first.
 */
#include "engine/files/AssetsRoot.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/text/Utf.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace glyphora {
namespace {

constexpr int SIDE = 200;
constexpr Color WHITE{255, 255, 255, 255};
constexpr Color RED{255, 0, 0, 255};
constexpr Color BLUE{0, 0, 255, 255};
constexpr Color BLACK{0, 0, 0, 255};

// A software renderer on a plain surface: no display needed, exact pixels. One layout unit is one pixel.
class SdlRendererTest : public ::testing::Test {
protected:
    SdlRendererTest()
        : context(false),
          surface(SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdlRenderer(SDL_CreateSoftwareRenderer(surface.get())),
          layout(Vec2{SIDE, SIDE}) {
        layout.Update({SIDE, SIDE});
        // A missing assets folder becomes an empty path here, so that SetUp can report it as a
        // test failure.
        renderer = std::make_unique<SdlRenderer>(sdlRenderer.get(),
                                                 FindAssetsRoot().value_or(std::filesystem::path()));
    }

    void SetUp() override {
        // Fatal assertions return from the function they are in, which a constructor does not
        // allow, so these checks live in SetUp.
        ASSERT_TRUE(sdlRenderer) << SDL_GetError();
        ASSERT_TRUE(FindAssetsRoot().has_value()) << "set GLYPHORA_ASSETS";
        renderer->BeginFrame(layout, WHITE);
    }

    // Reads the whole frame back for one pixel; tests that look at several pixels keep the buffer
    // instead.
    Color Pixel(int x, int y) {
        const PixelBuffer frame = renderer->ReadPixels();
        return frame.At(x, y);
    }

    // Destroyed from the bottom up: the SdlRenderer goes before the SDL renderer it uses, that one
    // before its surface, and the context last.
    SdlContext context;
    SdlPtr<SDL_Surface> surface;
    SdlPtr<SDL_Renderer> sdlRenderer;
    LayoutScaler layout;
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, RoundedRectanglesHaveSmoothMirroredCornersAndExactEdges) {
    // Covers columns 20 to 119 and rows 20 to 79, so column x mirrors to 139 - x and row y to 99 -
    // y.
    const Rect rect{20, 20, 100, 60};
    renderer->FillRoundedRect(rect, 20, RED);
    const PixelBuffer frame = renderer->ReadPixels();

    EXPECT_EQ(frame.At(20, 20), WHITE);  // cut away by the corner
    EXPECT_EQ(frame.At(70, 50), RED);
    EXPECT_EQ(frame.At(20, 50), RED);  // straight sides are full
    EXPECT_EQ(frame.At(70, 79), RED);
    EXPECT_EQ(frame.At(70, 80), WHITE);  // the far edge is exclusive
    EXPECT_EQ(frame.At(120, 50), WHITE);

    int blended = 0;
    for (int y = 20; y < 40; ++y) {
        for (int x = 20; x < 40; ++x) {
            const Color pixel = frame.At(x, y);
            // Red over white lowers green from 255 to 0, so a value in between marks a pixel that
            // the arc covers partly.
            blended += pixel.g > 0 && pixel.g < 255 ? 1 : 0;
            // The other three corners mirror the top-left one.
            EXPECT_EQ(frame.At(139 - x, y), pixel);
            EXPECT_EQ(frame.At(x, 99 - y), pixel);
            EXPECT_EQ(frame.At(139 - x, 99 - y), pixel);
        }
    }
    EXPECT_GT(blended, 10) << "the arc must be anti-aliased";
}

TEST_F(SdlRendererTest, StrokesDrawOnlyTheOutlineInsideTheRectangle) {
    renderer->StrokeRoundedRect({20, 20, 100, 60}, 12, 4, BLUE);
    const PixelBuffer frame = renderer->ReadPixels();
    // A stroke 4 wide along the top edge fills rows 20 to 23 and leaves row 24 white, so none of
    // it falls outside the rectangle.
    EXPECT_EQ(frame.At(70, 20), BLUE);
    EXPECT_EQ(frame.At(70, 23), BLUE);
    EXPECT_EQ(frame.At(70, 24), WHITE);
    EXPECT_EQ(frame.At(70, 50), WHITE);
    EXPECT_EQ(frame.At(119, 50), BLUE);
    EXPECT_EQ(frame.At(20, 20), WHITE);
}

TEST_F(SdlRendererTest, ClipAndGroupAlphaReachThePixels) {
    // Lets through columns 50 to 69, so 49 and 70 must stay white although the fill covers the
    // whole surface.
    renderer->PushClip({50, 50, 20, 20});
    renderer->FillRect({0, 0, SIDE, SIDE}, RED);
    renderer->PopClip();
    renderer->PushAlpha(0.5f);
    renderer->FillRect({0, 150, SIDE, 50}, BLACK);
    renderer->PopAlpha();
    const PixelBuffer frame = renderer->ReadPixels();
    EXPECT_EQ(frame.At(60, 60), RED);
    EXPECT_EQ(frame.At(49, 60), WHITE);
    EXPECT_EQ(frame.At(70, 60), WHITE);
    // Half black over white is 127.5; the tolerance allows for rounding in the blend.
    EXPECT_NEAR(frame.At(10, 160).r, 128, 2);
}

TEST_F(SdlRendererTest, ALetterIsDrawnOnceCachedAndCentredOnItsCapitals) {
    const Font font{FontWeight::ExtraBold, 60};
    renderer->DrawText("Ж", font, {0, 0, SIDE, SIDE}, {}, BLACK);
    // Counted after the first draw, so the two repeats below must find the line in the cache and
    // not add another.
    const size_t cached = renderer->Text().CachedLines();
    for (int i = 0; i < 2; ++i) {
        renderer->DrawText("Ж", font, {0, 0, SIDE, SIDE}, {}, BLACK);
    }
    EXPECT_EQ(renderer->Text().CachedLines(), cached);
    const PixelBuffer frame = renderer->ReadPixels();
    int inked = 0;
    double sumX = 0;
    double sumY = 0;
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            if (frame.At(x, y).r < 128) {
                ++inked;
                // Half a pixel is added to measure from pixel centres. The letter is nearly
                // symmetric both ways, so the average position of its ink should be the middle of
                // the box, 100 in both directions.
                sumX += x + 0.5;
                sumY += y + 0.5;
            }
        }
    }
    ASSERT_GT(inked, 300);
    EXPECT_NEAR(sumX / inked, SIDE / 2.0, 2.0);
    EXPECT_NEAR(sumY / inked, SIDE / 2.0, 3.0);

    const float one = renderer->Measurer().LineWidth("Ж", font);
    EXPECT_GT(one, 20.0f);
    // The tolerance leaves room for kerning and rounding between the two letters.
    EXPECT_NEAR(renderer->Measurer().LineWidth("ЖЖ", font), 2.0f * one, 1.5f);
    EXPECT_GT(renderer->Measurer().Metrics(font).capHeight, 30.0f);
}

TEST_F(SdlRendererTest, EveryWeightOfTheBundledFontCoversTheGamesAlphabets) {
    const char* alphabets[] = {
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
        "ÄÖÜäöüß",
        "ÁÂÃÀÇÉÊÍÓÔÕÚáâãàçéêíóôõú",
        "·—…«»„“”",
    };
    for (const char* file : SdlText::FONT_FILES) {
        SCOPED_TRACE(file);
        const SdlPtr<TTF_Font> font(
            TTF_OpenFont((FindAssetsRoot().value_or(std::filesystem::path()) / file).c_str(), 20));
        ASSERT_TRUE(font) << TTF_GetError();
        for (const char* alphabet : alphabets) {
            // One UTF-16 unit is one letter here, because none of these alphabets needs a
            // surrogate pair.
            for (const char16_t letter : ToUtf16(alphabet)) {
                // The cast to int makes the stream print the code point as a hexadecimal number
                // instead of a character.
                EXPECT_TRUE(TTF_GlyphIsProvided32(font.get(), letter)) << "U+" << std::hex << int(letter);
            }
        }
    }
}

TEST_F(SdlRendererTest, SpritesFromPixelsDrawTheirPixelsAndTakeATint) {
    PixelBuffer pixels(2, 2);
    pixels.At(0, 0) = RED;
    pixels.At(1, 0) = BLUE;
    pixels.At(0, 1) = BLACK;
    pixels.At(1, 1) = WHITE;
    const SpriteId sprite = renderer->CreateSprite("checker", pixels);
    // The target is the sprite's own size, so no scaling mixes neighbouring pixels and the colours
    // can be compared exactly.
    renderer->DrawSprite(sprite, {10, 10, 2, 2});
    renderer->DrawSprite(sprite, {20, 20, 2, 2}, Color{0, 255, 0, 255});
    const PixelBuffer frame = renderer->ReadPixels();
    EXPECT_EQ(frame.At(10, 10), RED);
    EXPECT_EQ(frame.At(11, 10), BLUE);
    EXPECT_EQ(frame.At(10, 11), BLACK);
    // White times the green tint is green.
    EXPECT_EQ(frame.At(21, 21), (Color{0, 255, 0, 255}));
    EXPECT_EQ(frame.At(20, 20), BLACK);  // red × green tint
}

// The software driver draws a scaled, tinted sprite from a copy baked once: the pixels must be those of
// SDL's own scaled, tinted copy (its fast blender rounds a step differently), and a sprite made again
// under its name must not draw its old copy.
TEST_F(SdlRendererTest, ABakedSpriteDrawsSdlsScaledTintedCopyAndFollowsItsReplacement) {
    PixelBuffer pixels(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Alpha falls from 255 in the first corner to 135 in the opposite one, so blending is
            // tested along with scaling and tinting.
            pixels.At(x, y) = Color{static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 90,
                                    static_cast<uint8_t>(255 - (x + y) * 4)};
        }
    }
    // Fractional on purpose: the edges 10.3 and 48.0 round to columns 10 and 48, and 10.6 and 39.8
    // to rows 11 and 40, giving a target of 38 × 29 pixels.
    const Rect where{10.3f, 10.6f, 37.7f, 29.2f};
    const Color tint{200, 100, 50, 204};
    const SpriteId sprite = renderer->CreateSprite("gradient", pixels);
    renderer->DrawSprite(sprite, where, tint);
    const PixelBuffer drawn = renderer->ReadPixels();

    const SdlPtr<SDL_Surface> target(
        SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_ARGB8888));
    const SdlPtr<SDL_Renderer> plain(SDL_CreateSoftwareRenderer(target.get()));
    // RGBA32 names the byte order in memory, whatever the machine's endianness, so the Color
    // values can be handed over as they are, four bytes per pixel.
    const SdlPtr<SDL_Texture> texture(
        SDL_CreateTexture(plain.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 16, 16));
    SDL_UpdateTexture(texture.get(), nullptr, pixels.pixels.data(), 16 * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Must be linear, as the reference has to scale the way the tested renderer does for the
    // pixels to agree.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture.get(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture.get(), tint.a);
    // The same white background as the fixture's frame, since the sprite is partly transparent.
    SDL_SetRenderDrawColor(plain.get(), 255, 255, 255, 255);
    SDL_RenderClear(plain.get());
    // Sprites land on whole pixels: each edge rounded to the nearest one.
    const auto edge = [](float at) { return static_cast<int>(std::lround(at)); };
    const SDL_Rect rect{edge(where.x), edge(where.y), edge(where.x + where.width) - edge(where.x),
                        edge(where.y + where.height) - edge(where.y)};
    SDL_RenderCopy(plain.get(), texture.get(), nullptr, &rect);
    PixelBuffer expected(SIDE, SIDE);
    SDL_RenderReadPixels(plain.get(), nullptr, SDL_PIXELFORMAT_RGBA32, expected.pixels.data(), SIDE * 4);
    int largest = 0;
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const Color a = drawn.At(x, y);
            const Color b = expected.At(x, y);
            for (const auto& [left, right] :
                 {std::pair{a.r, b.r}, std::pair{a.g, b.g}, std::pair{a.b, b.b}}) {
                // The channels are promoted to int before the subtraction, so a negative
                // difference is not wrapped.
                largest = std::max(largest, std::abs(left - right));
            }
        }
    }
    EXPECT_LE(largest, 2);
    // Guards against two blank pictures agreeing; (30, 25) lies well inside the sprite.
    EXPECT_NE(drawn.At(30, 25), WHITE);

    renderer->BeginFrame(layout, WHITE);
    PixelBuffer blue(16, 16);
    for (Color& pixel : blue.pixels) {
        pixel = BLUE;
    }
    // Making a sprite under an existing name returns the same id, so code that holds the id draws
    // the new pixels.
    EXPECT_EQ(renderer->CreateSprite("gradient", blue), sprite);
    renderer->DrawSprite(sprite, where);
    // The new sprite is opaque and drawn without a tint, so exact blue is expected; a remnant of
    // the old copy would show here.
    EXPECT_EQ(Pixel(30, 25), BLUE);
}

// What one frame of the kept-frame tests draws; each step of a test changes some of it.
struct KeptScene {
    // Used both to clear the frame and for the optional fill over it, so the two can be told apart
    // only by the draws, not by the colour.
    Color background = Color{230, 230, 230, 255};
    bool fillsBackground = true;
    Color cell = RED;
    bool outline = true;
    // Applies to the cells and the outline; the word and the sprite are drawn after it is popped.
    float alpha = 1.0f;
    std::string word = "Жук";
    // Without a value the word is drawn unclipped.
    std::optional<Rect> textClip;
    float spriteX = 20.3f;
};

// The blue value tells two versions of the sprite apart: it is made with 90 and later replaced
// with 250.
PixelBuffer Gradient(uint8_t blue) {
    PixelBuffer pixels(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            pixels.At(x, y) = Color{static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), blue,
                                    static_cast<uint8_t>(255 - (x + y) * 4)};
        }
    }
    return pixels;
}

// A software renderer on a surface of its own, drawing KeptScene frames.
struct KeptTarget {
    SdlPtr<SDL_Surface> surface{SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_ARGB8888)};
    SdlPtr<SDL_Renderer> sdl{SDL_CreateSoftwareRenderer(surface.get())};
    SdlRenderer renderer{sdl.get(), FindAssetsRoot().value_or(std::filesystem::path())};
    SpriteId sprite = renderer.CreateSprite("badge", Gradient(90));

    // Draws one complete frame and returns its pixels, which are read before the frame ends. The
    // order of the draws is fixed, so two frames differ just where the scene does.
    PixelBuffer Draw(const LayoutScaler& layout, const KeptScene& scene) {
        renderer.BeginFrame(layout, scene.background);
        if (scene.fillsBackground) {
            renderer.FillRect({0, 0, SIDE, SIDE}, scene.background);
        }
        renderer.PushAlpha(scene.alpha);
        for (int i = 0; i < 4; ++i) {
            // The cells start at x = 10, 55, 100 and 145, and the second one, from 55 to 95, takes
            // the colour that the tests change.
            renderer.FillRoundedRect({10.0f + static_cast<float>(i) * 45.0f, 10, 40, 40}, 10,
                                     i == 1 ? scene.cell : BLUE);
        }
        if (scene.outline) {
            renderer.StrokeRoundedRect({10, 60, 80, 40}, 12, 3, BLACK);
        }
        renderer.PopAlpha();
        // The push and the pop hang on the same condition, which keeps the clip stack balanced.
        if (scene.textClip) {
            renderer.PushClip(*scene.textClip);
        }
        renderer.DrawText(scene.word, Font{FontWeight::ExtraBold, 40}, {0, 100, SIDE, 50}, {}, BLACK);
        if (scene.textClip) {
            renderer.PopClip();
        }
        renderer.DrawSprite(sprite, {scene.spriteX, 150, 37.7f, 29.2f}, Color{200, 100, 50, 204});
        PixelBuffer pixels = renderer.ReadPixels();
        renderer.EndFrame();
        return pixels;
    }
};

// Counts exact mismatches, with no tolerance. Both buffers are SIDE × SIDE here; anything past the
// end of the shorter one would not be counted.
int Differing(const PixelBuffer& a, const PixelBuffer& b) {
    int differing = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        differing += a.pixels[i] == b.pixels[i] ? 0 : 1;
    }
    return differing;
}

// The software driver draws again only where a frame's draws differ from the previous frame's: frame
// after frame it must show exactly what a renderer drawing every frame whole shows.
TEST_F(SdlRendererTest, AKeptFrameShowsWhatAWholeFrameShows) {
    renderer->EndFrame();
    KeptTarget kept;
    KeptTarget whole;
    // Makes this target the reference: it draws every frame whole.
    whole.renderer.KeepUnchangedPixels(false);
    // A step may change the scene, the sprites of a target, or neither.
    struct Step {
        const char* name;
        std::function<void(KeptScene&)> change;
        std::function<void(KeptTarget&)> sprites;
    };
    const auto none = [](KeptTarget&) {};
    // Changes add up, since the scene is not reset between steps: the word is still the longer one
    // when it gets clipped, and the cells stay half faded to the end. Moving a step therefore
    // changes what the later ones test.
    const std::vector<Step> steps = {
        {"first frame", [](KeptScene&) {}, none},
        {"nothing changed", [](KeptScene&) {}, none},
        {"a cell recoloured",
         [](KeptScene& scene) {
             scene.cell = Color{0, 160, 0, 255};
         },
         none},
        {"the word changed", [](KeptScene& scene) { scene.word = "Жуки"; }, none},
        {"the sprite moved", [](KeptScene& scene) { scene.spriteX = 61.6f; }, none},
        {"the cells half faded", [](KeptScene& scene) { scene.alpha = 0.5f; }, none},
        {"the word clipped",
         [](KeptScene& scene) {
             scene.textClip = Rect{30, 100, 60, 30};
         },
         none},
        {"the outline gone", [](KeptScene& scene) { scene.outline = false; }, none},
        {"the sprite's pixels replaced", [](KeptScene&) {},
         [](KeptTarget& target) { target.renderer.CreateSprite("badge", Gradient(250)); }},
        {"a cleared background instead of a fill",
         [](KeptScene& scene) {
             // The first draw disappears from the list and the clear colour takes its place over
             // the whole surface.
             scene.fillsBackground = false;
             scene.background = Color{250, 240, 200, 255};
         },
         none},
        {"only the cleared colour changed",
         [](KeptScene& scene) {
             // No draw differs from the previous frame in this step, so comparing draws alone
             // would keep the old background; the clear colour has to be compared as well.
             scene.background = Color{200, 240, 250, 255};
         },
         none},
        {"the background filled again", [](KeptScene& scene) { scene.fillsBackground = true; }, none},
    };
    KeptScene scene;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(scene);
        // Both targets get the same new pixels. For the sprite step the scene stays the same, so
        // the kept target must notice that the pixels behind an unchanged id are new.
        step.sprites(kept);
        step.sprites(whole);
        const PixelBuffer expected = whole.Draw(layout, scene);
        EXPECT_EQ(Differing(kept.Draw(layout, scene), expected), 0);
    }
}

// What is kept is really not drawn again: marks left on the target outside the changes stay, until an
// event that loses the target makes the whole frame draw again.
TEST_F(SdlRendererTest, PixelsOfUnchangedDrawsAreKeptUntilTheTargetIsLost) {
    renderer->EndFrame();
    KeptTarget kept;
    KeptScene scene;
    kept.Draw(layout, scene);
    // The marks are written straight to the surface, so the renderer does not know of them and
    // cannot restore them by itself.
    const Uint32 mark = SDL_MapRGB(kept.surface->format, 0, 255, 255);
    // Plain background: right of the outline, which ends at x = 90, below the cells, which end at
    // y = 50, and above the word's box at y = 100.
    const SDL_Rect unchanged{150, 60, 10, 10};
    const SDL_Rect changing{60, 20, 10, 10};       // inside the second cell
    SDL_SetClipRect(kept.surface.get(), nullptr);  // the renderer leaves its last clip on the surface
    SDL_FillRect(kept.surface.get(), &unchanged, mark);
    SDL_FillRect(kept.surface.get(), &changing, mark);
    const Color cyan{0, 255, 255, 255};

    scene.cell = Color{0, 160, 0, 255};
    const PixelBuffer next = kept.Draw(layout, scene);
    // The mark on the background survives because nothing there changed, while the one in the
    // recoloured cell is painted over. A full redraw would have wiped out both.
    EXPECT_EQ(next.At(155, 65), cyan);
    EXPECT_EQ(next.At(65, 25), scene.cell);

    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&reset);
    // The scene is the same as in the last frame, so it is the event that makes the mark
    // disappear.
    const PixelBuffer redrawn = kept.Draw(layout, scene);
    EXPECT_EQ(redrawn.At(155, 65), scene.background);
}

TEST_F(SdlRendererTest, AScreenshotIsAPngThatLoadsBackAsASprite) {
    renderer->FillRect({0, 0, 100, SIDE}, BLUE);
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("glyphora-sdl-shot-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(renderer->SaveScreenshot(folder / "shot.png"));
    renderer->EndFrame();

    // Loaded with SDL_image first, so a bad file is told apart from a fault in LoadSprite.
    const SdlPtr<SDL_Surface> image(IMG_Load((folder / "shot.png").c_str()));
    ASSERT_TRUE(image) << IMG_GetError();
    EXPECT_EQ(image->w, SIDE);
    EXPECT_EQ(image->h, SIDE);

    // Takes the screenshot folder as its assets root, so the sprite is found by its bare file
    // name.
    SdlRenderer fromFolder(sdlRenderer.get(), folder);
    const SpriteId shot = fromFolder.LoadSprite("shot", "shot.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(fromFolder.SpriteSize(shot), (Vec2{SIDE, SIDE}));
    // A missing file gives an id that tests as false, not a crash or an exception.
    EXPECT_FALSE(fromFolder.LoadSprite("missing", "missing.png"));

    fromFolder.BeginFrame(layout, WHITE);
    // Drawn at its own size, so the blue left half, columns 0 to 99, and the white right half must
    // come back unchanged.
    fromFolder.DrawSprite(shot, {0, 0, SIDE, SIDE});
    const PixelBuffer frame = fromFolder.ReadPixels();
    fromFolder.EndFrame();
    EXPECT_EQ(frame.At(50, 50), BLUE);
    EXPECT_EQ(frame.At(150, 50), WHITE);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace glyphora

#pragma once

#include "engine/render/Font.h"
#include "engine/render/TextMeasurer.h"
#include "engine/sdl/SdlAtlas.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlQuads.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace glyphora {

/// A rendered line of text: glyphs with coverage alpha in `source` of `texture`, drawn tinted by `tint`.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    SDL_Point textureSize{};
    SDL_Rect source{};
    Color tint;
    /// Pixels from the line's top to the baseline.
    int ascent = 0;
};

/// The SDL side of text: opens the bundled font files per weight and pixel size, measures with SDL_ttf
/// and keeps rendered lines, so a letter or label drawn every frame is rasterised once. Sizes are layout
/// units turned into pixels by the scale of the current frame.
///
/// Where lines live follows the driver (QuadPath). For accelerated drivers, white lines in the atlas,
/// tinted per vertex, so text batches with the shapes around it. For the software driver, a texture per
/// line and colour with the colour rendered in: its blitter is several times faster without a colour
/// modulation, and a texture whose modulation never changes keeps its blit set-up.
///
/// Lines unused for a while are evicted by EndFrame. Main thread only; the SDL renderer must outlive it.
class SdlText final : public TextMeasurer {
public:
    /// Font file of each weight, relative to the assets root.
    static constexpr std::array<const char*, 3> FONT_FILES{
        "fonts/Manrope-Medium.ttf", "fonts/Manrope-Bold.ttf", "fonts/Manrope-ExtraBold.ttf"};

    SdlText(SDL_Renderer* renderer, SdlAtlas& atlas, QuadPath path, std::filesystem::path assetsRoot);

    /// Pixels per layout unit for the coming frame.
    void SetScale(float pixelsPerUnit);

    FontMetrics Metrics(const Font& font) const override;
    float LineWidth(std::string_view utf8, const Font& font) const override;

    /// The texture of one line in `color`, rendered on first use. Nothing (texture null) for an empty line
    /// or a font that cannot be opened. Draw it before asking for another line: a new line may make the
    /// atlas start over.
    TextTexture Line(std::string_view utf8, const Font& font, Color color);

    /// Ages the cache and drops lines unused for EVICT_AFTER_FRAMES frames.
    void EndFrame();
    size_t CachedLines() const { return lines.size(); }

    static constexpr int64_t EVICT_AFTER_FRAMES = 600;

private:
    struct FaceSize {
        SdlPtr<TTF_Font> font;  // null when the file could not be opened
        FontMetrics pixelMetrics;
    };
    struct CachedLine {
        int width = 0;
        AtlasRegion region;              // where the line sits: in the atlas while current, or in ownTexture
        SdlPtr<SDL_Texture> ownTexture;  // a line of the software path, or too large for the atlas
        int64_t lastUsed = 0;
    };

    // The font of `font` at the current scale, opened on first use.
    FaceSize& Face(const Font& font) const;
    uint32_t PixelSize(const Font& font) const;
    // The cache entry of a line in `colour` (ignored unless colours are rendered in), created (measured,
    // not yet rendered) on first use.
    CachedLine* Find(std::string_view utf8, const Font& font, Color color) const;
    // Renders the line into the atlas, or into a texture of its own; false on failure.
    bool Render(CachedLine& line, std::string_view utf8, TTF_Font* font, Color color);

    SDL_Renderer* renderer;
    SdlAtlas& atlas;
    bool coloursRenderedIn;
    std::filesystem::path assetsRoot;
    float scale = 1.0f;
    int64_t frame = 0;
    mutable std::unordered_map<uint32_t, FaceSize> faces;       // key: weight << 16 | pixel size
    mutable std::unordered_map<std::string, CachedLine> lines;  // key: face key, colour (or white), text
    mutable std::string scratchKey;
    mutable std::array<bool, 3> reportedMissing{};
};

}  // namespace glyphora

#pragma once

#include "engine/render/Font.h"
#include "engine/render/TextMeasurer.h"
#include "engine/sdl/SdlAtlas.h"
#include "engine/sdl/SdlHandles.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace glyphora {

/// A rendered line of text: white glyphs with coverage alpha in `source` of `texture` (the atlas, or a
/// texture of its own for a line too large for it), tinted when drawn.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    /// The side of `texture` for texture coordinates (the atlas and own textures are both square).
    int textureSize = 0;
    SDL_Rect source{};
    /// Pixels from the line's top to the baseline.
    int ascent = 0;
};

/// The SDL side of text: opens the bundled font files per weight and pixel size, measures with SDL_ttf
/// and keeps rendered lines in the atlas, so a letter or label drawn every frame is rasterised once and
/// drawn from the same texture as the shapes around it.
/// Sizes are layout units turned into pixels by the scale of the current frame.
///
/// Lines unused for a while are evicted by EndFrame. Main thread only; the SDL renderer must outlive it.
class SdlText final : public TextMeasurer {
  public:
    /// Font file of each weight, relative to the assets root.
    static constexpr std::array<const char*, 3> FONT_FILES{
        "fonts/Manrope-Medium.ttf", "fonts/Manrope-Bold.ttf", "fonts/Manrope-ExtraBold.ttf"};

    SdlText(SDL_Renderer* renderer, SdlAtlas& atlas, std::filesystem::path assetsRoot);

    /// Pixels per layout unit for the coming frame.
    void SetScale(float pixelsPerUnit);

    FontMetrics Metrics(const Font& font) const override;
    float LineWidth(std::string_view utf8, const Font& font) const override;

    /// The texture of one line, rendered on first use. Nothing (texture null) for an empty line or a
    /// font that cannot be opened. Draw it before asking for another line: a new line may make the atlas
    /// start over.
    TextTexture Line(std::string_view utf8, const Font& font);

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
        AtlasRegion region;              // where the rendered line sits while the atlas is current
        SdlPtr<SDL_Texture> ownTexture;  // only for a line too large for the atlas
        int ownSize = 0;
        int64_t lastUsed = 0;
    };

    // The font of `font` at the current scale, opened on first use.
    FaceSize& Face(const Font& font) const;
    uint32_t PixelSize(const Font& font) const;
    // The cache entry of a line, created (measured, not yet rendered) on first use.
    CachedLine* Find(std::string_view utf8, const Font& font) const;
    // Renders the line into the atlas, or into a texture of its own when it does not fit; false on failure.
    bool Render(CachedLine& line, std::string_view utf8, TTF_Font* font);

    SDL_Renderer* renderer;
    SdlAtlas& atlas;
    std::filesystem::path assetsRoot;
    float scale = 1.0f;
    int64_t frame = 0;
    mutable std::unordered_map<uint32_t, FaceSize> faces;       // key: weight << 16 | pixel size
    mutable std::unordered_map<std::string, CachedLine> lines;  // key: face key bytes + text
    mutable std::string scratchKey;
    mutable std::array<bool, 3> reportedMissing{};
};

}  // namespace glyphora

#pragma once

#include "engine/render/Font.h"
#include "engine/render/TextMeasurer.h"
#include "engine/sdl/SdlHandles.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace glyphora {

/// A rendered line of text: white glyphs with coverage alpha, tinted when drawn.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    /// Pixels from the texture's top to the baseline.
    int ascent = 0;
};

/// The SDL side of text: opens the bundled font files per weight and pixel size, measures with SDL_ttf
/// and keeps rendered lines as textures, so a letter or label drawn every frame is rasterised once.
/// Sizes are layout units turned into pixels by the scale of the current frame.
///
/// Lines unused for a while are evicted by EndFrame. Main thread only; the SDL renderer must outlive it.
class SdlText final : public TextMeasurer {
  public:
    /// Font file of each weight, relative to the assets root.
    static constexpr std::array<const char*, 3> FONT_FILES{
        "fonts/Manrope-Medium.ttf", "fonts/Manrope-Bold.ttf", "fonts/Manrope-ExtraBold.ttf"};

    SdlText(SDL_Renderer* renderer, std::filesystem::path assetsRoot);

    /// Pixels per layout unit for the coming frame.
    void SetScale(float pixelsPerUnit);
    float Scale() const { return scale; }

    FontMetrics Metrics(const Font& font) const override;
    float LineWidth(std::string_view utf8, const Font& font) const override;

    /// The texture of one line, rendered on first use. Nothing (texture null) for an empty line or a
    /// font that cannot be opened. Valid until the next EndFrame.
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
        SdlPtr<SDL_Texture> texture;
        int textureWidth = 0;
        int textureHeight = 0;
        int64_t lastUsed = 0;
    };

    // The font of `font` at the current scale, opened on first use.
    FaceSize& Face(const Font& font) const;
    uint32_t PixelSize(const Font& font) const;
    // The cache entry of a line, created (measured, not yet rendered) on first use.
    CachedLine* Find(std::string_view utf8, const Font& font) const;

    SDL_Renderer* renderer;
    std::filesystem::path assetsRoot;
    float scale = 1.0f;
    int64_t frame = 0;
    mutable std::unordered_map<uint32_t, FaceSize> faces;       // key: weight << 16 | pixel size
    mutable std::unordered_map<std::string, CachedLine> lines;  // key: face key bytes + text
    mutable std::string scratchKey;
    mutable std::array<bool, 3> reportedMissing{};
};

}  // namespace glyphora

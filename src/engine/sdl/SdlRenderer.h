#pragma once

#include "engine/render/Renderer.h"
#include "engine/sdl/SdlAtlas.h"
#include "engine/sdl/SdlBakedCopies.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlQuads.h"
#include "engine/sdl/SdlShapes.h"
#include "engine/sdl/SdlText.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace glyphora {

/// The Renderer over an SDL_Renderer (a window's, accelerated or software, or a software renderer on a
/// surface). Layout units become whole pixels at the edges of rectangles, so neighbouring shapes meet
/// without seams and 1:1 textures stay sharp; sprites keep fractional positions for smooth motion.
/// Shapes and text come from one atlas texture (SdlAtlas), so runs of them batch into few draw calls;
/// each sprite is a texture of its own.
///
/// Fonts and PNG sprites are read from `assetsRoot`. The SDL renderer is not owned and must outlive this
/// object. Main thread only.
class SdlRenderer final : public Renderer {
public:
    /// `path` says how quads reach SDL; by default it follows the driver (tests force one, to cover both
    /// on one software target).
    SdlRenderer(SDL_Renderer* renderer, std::filesystem::path assetsRoot, std::optional<QuadPath> path = {});

    const TextMeasurer& Measurer() const override { return text; }

    /// The size of the drawing target in pixels.
    Vec2 OutputSize() const;
    /// The pixels drawn so far in this frame. Call after drawing and before EndFrame: a presented frame's
    /// pixels are gone on most backends. Empty on failure.
    PixelBuffer ReadPixels() const;
    /// Saves the frame drawn so far as a PNG (same timing as ReadPixels). False, logged, on failure.
    bool SaveScreenshot(const std::filesystem::path& file) const;

    const SdlText& Text() const { return text; }
    const SdlAtlas& Atlas() const { return atlas; }

protected:
    void OnBeginFrame(Color clear) override;
    void OnEndFrame() override;
    void OnSetClip(const std::optional<Rect>& clip) override;
    void OnFillRect(const Rect& rect, Color color) override;
    void OnFillRoundedRect(const Rect& rect, float radius, Color color) override;
    void OnStrokeRoundedRect(const Rect& rect, float radius, float thickness, Color color) override;
    void OnDrawText(const TextDraw& draw) override;
    void OnDrawSprite(SpriteId sprite, const Rect& rect, Color tint) override;
    std::optional<Vec2> OnLoadSprite(SpriteId sprite, std::string_view assetPath) override;
    bool OnCreateSprite(SpriteId sprite, const PixelBuffer& pixels) override;

private:
    // The pixel rectangle of a layout rectangle, both edges rounded.
    SDL_Rect ToPixels(const Rect& rect) const;
    int ToPixelLength(float units) const;
    SdlPtr<SDL_Texture>& SpriteSlot(SpriteId sprite);

    SDL_Renderer* renderer;
    QuadPath quadPath;
    std::filesystem::path assetsRoot;
    SdlAtlas atlas;
    SdlText text;
    SdlShapes shapes;
    std::vector<SdlPtr<SDL_Texture>> spriteTextures;  // by id - 1
    SdlBakedCopies bakedCopies;  // the software driver's sprites at their drawn size and tint
};

}  // namespace glyphora

#pragma once

#include "engine/render/Renderer.h"
#include "engine/sdl/SdlAtlas.h"
#include "engine/sdl/SdlBakedCopies.h"
#include "engine/sdl/SdlDrawCommand.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlQuads.h"
#include "engine/sdl/SdlShapes.h"
#include "engine/sdl/SdlText.h"

#include <atomic>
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
/// On the software driver every pixel costs, and its target keeps what was drawn into it: a frame is
/// kept as a list of draws and, at its end, only the areas where it differs from the previous frame's
/// list (ChangedAreas) are drawn again, the rest of the picture staying as it was. A change of output
/// size, scale or clear colour, a sprite's new pixels or any event of the window draws the whole frame
/// again, and so does the frame after one that drew a copy the baked-copy caches refused
/// (SdlBakedCopies::MAX_COPIES): SDL's stand-in for it rounds a step differently, and those pixels
/// would otherwise stay.
/// Accelerated drivers draw every call at once.
///
/// Fonts and PNG sprites are read from `assetsRoot`. The SDL renderer is not owned and must outlive this
/// object. Main thread only.
class SdlRenderer final : public Renderer {
public:
    /// `path` says how quads reach SDL; by default it follows the driver (tests force one, to cover both
    /// on one software target).
    SdlRenderer(SDL_Renderer* renderer, std::filesystem::path assetsRoot, std::optional<QuadPath> path = {});
    ~SdlRenderer() override;

    const TextMeasurer& Measurer() const override { return text; }

    /// The size of the drawing target in pixels.
    Vec2 OutputSize() const;
    /// Draws what the frame has asked for so far; later draws of the frame are drawn as they come.
    void Flush();
    /// The pixels drawn so far in this frame (flushed first). Call after drawing and before EndFrame: a
    /// presented frame's pixels are gone on most backends. Empty on failure.
    PixelBuffer ReadPixels();
    /// Saves the frame drawn so far as a PNG (same timing as ReadPixels). False, logged, on failure.
    bool SaveScreenshot(const std::filesystem::path& file);
    /// Whether the software driver keeps the unchanged pixels of the previous frame (the default) or
    /// draws every frame whole, as a benchmark of the drawing itself wants. No effect on other drivers.
    void KeepUnchangedPixels(bool keep);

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
    SDL_Texture* SpriteTexture(uint32_t sprite) const;
    // The software driver's copy of a sprite draw at its size and tint; null when the sprite is drawn
    // as it is (already that size, untinted) or no copy can be made.
    SDL_Texture* BakedSprite(const SdlDrawCommand& draw, SDL_Texture* texture);

    // Draws `draw` now, or keeps it for the frame's end (software driver).
    void Submit(SdlDrawCommand draw);
    // Draws one kept draw through SDL inside the clip already set.
    void Execute(const SdlDrawCommand& draw);
    // Draws the frame's kept draws again where they differ from the previous frame's.
    void DrawChanges();
    // Clears `area` and draws every kept draw that reaches it, clipped to it.
    void Redraw(const SDL_Rect& area);
    static int OnSdlEvent(void* self, SDL_Event* event);

    SDL_Renderer* renderer;
    QuadPath quadPath;
    std::filesystem::path assetsRoot;
    SdlAtlas atlas;
    SdlText text;
    SdlShapes shapes;
    std::vector<SdlPtr<SDL_Texture>> spriteTextures;  // by id - 1
    SdlBakedCopies bakedCopies;  // the software driver's sprites at their drawn size and tint

    // The software driver's kept frames.
    bool keepUnchanged = true;
    bool keepsFrames = false;  // keepUnchanged on the software driver, fixed for a frame at its start
    std::vector<SdlDrawCommand> frame;
    std::vector<SdlDrawCommand> shownFrame;  // what the target shows, while `shownValid`
    bool shownValid = false;
    SDL_Point shownSize{};
    float shownScale = 0.0f;
    Color shownClear;
    bool shownWithStandIns = false;  // the shown frame drew a refused copy's stand-in
    uint64_t refusedBefore = 0;      // the caches' refusals when the frame began
    bool spritesChanged = false;
    std::atomic<bool> windowChanged = false;
    bool flushed = false;  // this frame's kept draws are drawn; later ones draw at once
    Color clearColor;
    std::optional<SDL_Rect> clip;  // the frame's clip in pixels (possibly empty)
};

}  // namespace glyphora

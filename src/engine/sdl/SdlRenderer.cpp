/*
 * Draws the engine's frames through SDL in one of two modes, chosen as a frame begins. In the
 * direct mode a draw is executed as it is submitted. In the kept mode, which needs
 * KeepUnchangedPixels and the Copies path, Submit records draws in `frame`, and Flush compares
 * them with `shownFrame` and redraws just the areas that differ. OnEndFrame flushes, keeps the
 * list for the next comparison and presents. The caches end their frame last, because recorded
 * text draws point at textures that are valid only until then.
 */
#include "engine/sdl/SdlRenderer.h"

#include "engine/log/Log.h"
#include "engine/sdl/SdlDamage.h"
#include "engine/sdl/SdlQuads.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace glyphora {
namespace {

// The software driver blits texture copies fast and batches nothing; accelerated ones batch geometry.
QuadPath PathFor(SDL_Renderer* renderer) {
    // When the query fails, the driver counts as accelerated and geometry is used.
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return software ? QuadPath::Copies : QuadPath::Geometry;
}

SdlDrawCommand MakeDraw(SdlDrawCommand::Kind kind, const SDL_Rect& rect, Color color) {
    SdlDrawCommand draw;
    draw.kind = kind;
    draw.rect = rect;
    draw.color = color;
    return draw;
}

// Right and bottom edges are exclusive, so {0, 0, 10, 10} contains {5, 5, 5, 5}: both end at 10.
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

// `text` is given `this->assetsRoot` because the parameter of the same name is moved from. Members
// are initialised in the order of their declaration, so `assetsRoot` must be declared before
// `text`.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::filesystem::path assetsRoot,
                         std::optional<QuadPath> path)
    : renderer(renderer),
      quadPath(path.value_or(PathFor(renderer))),
      assetsRoot(std::move(assetsRoot)),
      atlas(renderer),
      text(renderer, atlas, quadPath, this->assetsRoot),
      shapes(renderer, atlas, quadPath),
      bakedCopies(renderer) {
    // SDL keeps the bare `this` pointer until the destructor removes the watch, so the renderer
    // must not change its address.
    SDL_AddEventWatch(&SdlRenderer::OnSdlEvent, this);
}

SdlRenderer::~SdlRenderer() {
    SDL_DelEventWatch(&SdlRenderer::OnSdlEvent, this);
}

// SDL may call a watch from the thread that adds the event, so this only raises a flag, which
// DrawChanges takes on its next run. SDL ignores the value a watch returns.
int SdlRenderer::OnSdlEvent(void* self, SDL_Event* event) {
    auto* const owner = static_cast<SdlRenderer*>(self);
    // Any event of the window may come with a new surface (a resize) or pixels lost; a reset loses the
    // target itself.
    bool lost = event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET;
    if (event->type == SDL_WINDOWEVENT) {
        SDL_Window* const window = SDL_RenderGetWindow(owner->renderer);
        lost = window != nullptr && event->window.windowID == SDL_GetWindowID(window);
    }
    if (lost) {
        owner->windowChanged = true;
    }
    return 0;
}

Vec2 SdlRenderer::OutputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// Rounds the edges rather than the size, so neighbours meet without a gap. With pixels.x 10.4 and
// a width of 10.4, the edges 10.4 and 20.8 round to 10 and 21, giving a width of 11; a neighbour
// that starts at 20.8 starts at 21 too. Rounding the width alone would end this one at 20.
SDL_Rect SdlRenderer::ToPixels(const Rect& rect) const {
    const Rect pixels = Layout().ToWindow(rect);
    const int left = static_cast<int>(std::lround(pixels.x));
    const int top = static_cast<int>(std::lround(pixels.y));
    const int right = static_cast<int>(std::lround(pixels.x + pixels.width));
    const int bottom = static_cast<int>(std::lround(pixels.y + pixels.height));
    return {left, top, right - left, bottom - top};
}

int SdlRenderer::ToPixelLength(float units) const {
    return static_cast<int>(std::lround(units * Layout().Scale()));
}

// The mode itself changes at the next OnBeginFrame, which keeps a running frame in one mode. The
// next kept frame is then drawn whole, as the stored one may no longer match the screen.
void SdlRenderer::KeepUnchangedPixels(bool keep) {
    keepUnchanged = keep;
    shownValid = false;
}

void SdlRenderer::OnBeginFrame(Color clear) {
    text.SetScale(Layout().Scale());
    keepsFrames = keepUnchanged && quadPath == QuadPath::Copies;
    // OnEndFrame compares this sum with the later one to learn whether a copy was refused during
    // the frame.
    refusedBefore = bakedCopies.Refused() + shapes.RefusedCopies();
    clip.reset();
    // Nothing is cleared in the kept mode: the pixels of the last frame are still needed, and
    // Redraw clears only where it has to.
    if (keepsFrames) {
        clearColor = clear;
        frame.clear();
        flushed = false;
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
}

void SdlRenderer::OnEndFrame() {
    if (keepsFrames) {
        Flush();
        // The swap lets the two lists trade their storage; the old draws now in `frame` are
        // dropped when the next kept frame begins.
        shownFrame.swap(frame);
        shownValid = true;
        const Vec2 size = OutputSize();
        shownSize = {static_cast<int>(size.x), static_cast<int>(size.y)};
        shownScale = Layout().Scale();
        shownClear = clearColor;
        // A sprite whose baked copy was refused is stretched by SDL directly, which may not give
        // the same pixels as a baked one. The next frame is then drawn whole, so that the two do
        // not stay mixed on screen.
        shownWithStandIns = bakedCopies.Refused() + shapes.RefusedCopies() != refusedBefore;
    }
    SDL_RenderPresent(renderer);
    text.EndFrame();
    bakedCopies.EndFrame();
    shapes.EndFrame();
}

// Runs at most once per frame. ReadPixels may call it before the frame ends; draws submitted after
// that go to the screen at once, through Submit.
void SdlRenderer::Flush() {
    if (keepsFrames && InFrame() && !flushed) {
        DrawChanges();
        flushed = true;
    }
}

void SdlRenderer::DrawChanges() {
    const Vec2 size = OutputSize();
    const SDL_Rect output{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    // Taken into a variable first: inside the condition below, an earlier true term would skip the
    // exchange and leave the flag set for another frame. The exchange reads and clears in one
    // step, so an event arriving after it counts for the next frame.
    const bool windowEvent = windowChanged.exchange(false);
    // These are changes the comparison of draw lists cannot see. A sprite draw, for one, holds
    // only an id, so new pixels under the same id would look like no change.
    const bool whole = !shownValid || shownWithStandIns || spritesChanged || windowEvent ||
                       shownSize.x != output.w || shownSize.y != output.h || shownScale != Layout().Scale() ||
                       shownClear != clearColor;
    spritesChanged = false;
    std::vector<SDL_Rect> areas =
        whole ? std::vector<SDL_Rect>{output} : ChangedAreas(shownFrame, frame, output);
    for (const SDL_Rect& area : areas) {
        Redraw(area);
    }
}

void SdlRenderer::Redraw(const SDL_Rect& area) {
    const auto reaching = [&area](const SdlDrawCommand& draw) {
        const SDL_Rect reach = draw.Reach();
        return SDL_HasIntersection(&reach, &area) == SDL_TRUE;
    };
    // Cleared as a frame starts, unless its first draw there covers the area anyway (a background).
    const auto first = std::find_if(frame.begin(), frame.end(), reaching);
    // An opaque fill that covers the area hides whatever was there, so clearing first would be
    // wasted work. A fill of {0, 0, 800, 600} covers the area {10, 10, 50, 50}; with an alpha of
    // 254 it would not count, as the old pixels would show through.
    const bool covered = first != frame.end() && first->kind == SdlDrawCommand::Kind::Fill &&
                         first->color.a == 255 && Contains(first->Reach(), area);
    if (!covered) {
        SDL_RenderSetClipRect(renderer, &area);
        // Blending is off so that a translucent clear colour replaces the old pixels instead of
        // mixing with them.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        SDL_RenderFillRect(renderer, &area);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    // Draws before `first` do not reach the area. The rest run in their recorded order, each
    // clipped to the area as well as to its own clip, since a pixel outside the area would
    // otherwise be blended a second time.
    for (auto draw = first; draw != frame.end(); ++draw) {
        const SDL_Rect reach = draw->Reach();
        SDL_Rect inside{};
        if (SDL_IntersectRect(&reach, &area, &inside) == SDL_TRUE) {
            SDL_RenderSetClipRect(renderer, &inside);
            Execute(*draw);
        }
    }
}

void SdlRenderer::Submit(SdlDrawCommand draw) {
    if (!keepsFrames) {
        Execute(draw);
        return;
    }
    // The clip is stored with the draw because it may have changed by the time the draw is
    // executed.
    draw.clipped = clip.has_value();
    draw.clip = clip.value_or(SDL_Rect{});
    // After a flush the draw is executed right away but still recorded below, so that the list
    // kept for the next comparison describes all that is on screen.
    if (flushed) {
        const SDL_Rect reach = draw.Reach();
        if (reach.w > 0 && reach.h > 0) {
            SDL_RenderSetClipRect(renderer, &reach);
            Execute(draw);
        }
    }
    frame.push_back(std::move(draw));
}

// Uses the clip already set on the SDL renderer; it does not look at the clip stored in the draw.
void SdlRenderer::Execute(const SdlDrawCommand& draw) {
    switch (draw.kind) {
        case SdlDrawCommand::Kind::Fill:
            shapes.FillRect(draw.rect, draw.color);
            return;
        case SdlDrawCommand::Kind::RoundedFill:
            shapes.FillRoundedRect(draw.rect, draw.radius, draw.color);
            return;
        case SdlDrawCommand::Kind::Stroke:
            shapes.StrokeRoundedRect(draw.rect, draw.radius, draw.thickness, draw.color);
            return;
        case SdlDrawCommand::Kind::Text: {
            const TexturedQuad quad{{static_cast<float>(draw.rect.x), static_cast<float>(draw.rect.y),
                                     static_cast<float>(draw.rect.w), static_cast<float>(draw.rect.h)},
                                    draw.line.source};
            // The tint comes with the rendered line; the draw's own colour serves the comparison
            // of frames.
            DrawQuads(renderer, quadPath, draw.line.texture, draw.line.textureSize, std::span(&quad, 1),
                      draw.line.tint);
            return;
        }
        case SdlDrawCommand::Kind::Sprite: {
            SDL_Texture* const texture = SpriteTexture(draw.sprite);
            if (texture == nullptr) {
                return;
            }
            if (SDL_Texture* const baked = BakedSprite(draw, texture)) {
                // No modulation is set here, because the copy's pixels already hold the tint.
                SDL_RenderCopy(renderer, baked, nullptr, &draw.rect);
                return;
            }
            // Reached on the Geometry path, for a sprite that needs no baking and when no copy
            // could be made. The modulation is set every time, since the texture keeps the one
            // from its last use.
            SDL_SetTextureColorMod(texture, draw.color.r, draw.color.g, draw.color.b);
            SDL_SetTextureAlphaMod(texture, draw.color.a);
            SDL_RenderCopy(renderer, texture, nullptr, &draw.rect);
            return;
        }
    }
}

void SdlRenderer::OnSetClip(const std::optional<Rect>& area) {
    if (!area) {
        clip.reset();
        if (!keepsFrames) {
            SDL_RenderSetClipRect(renderer, nullptr);
        }
        return;
    }
    SDL_Rect pixels = ToPixels(*area);
    if (keepsFrames) {
        // An empty clip is stored as a set but zero-sized rectangle, which makes Reach empty; an
        // unset `clip` would mean no limit at all.
        clip = pixels.w > 0 && pixels.h > 0 ? pixels : SDL_Rect{};
        return;
    }
    // SDL treats an empty clip as no clip at all; keep an empty clip empty.
    if (pixels.w <= 0 || pixels.h <= 0) {
        // A single pixel just outside the output's top left corner, so nothing visible passes.
        pixels = {-1, -1, 1, 1};
    }
    SDL_RenderSetClipRect(renderer, &pixels);
}

void SdlRenderer::OnFillRect(const Rect& rect, Color color) {
    Submit(MakeDraw(SdlDrawCommand::Kind::Fill, ToPixels(rect), color));
}

void SdlRenderer::OnFillRoundedRect(const Rect& rect, float radius, Color color) {
    SdlDrawCommand draw = MakeDraw(SdlDrawCommand::Kind::RoundedFill, ToPixels(rect), color);
    if (draw.rect.w > 0 && draw.rect.h > 0) {
        // At most half of each side, so opposite corners cannot overlap: a radius of 30 pixels on
        // a 100 × 40 rectangle becomes 20.
        draw.radius = std::min({ToPixelLength(radius), draw.rect.w / 2, draw.rect.h / 2});
        Submit(std::move(draw));
    }
}

void SdlRenderer::OnStrokeRoundedRect(const Rect& rect, float radius, float thickness, Color color) {
    SdlDrawCommand draw = MakeDraw(SdlDrawCommand::Kind::Stroke, ToPixels(rect), color);
    const int half = std::min(draw.rect.w, draw.rect.h) / 2;
    // A rectangle less than two pixels wide or high gets no stroke. The check also keeps the clamp
    // below valid, as its upper bound must not be under 1. A thickness that rounds to 0 is raised
    // to one pixel, so thin lines survive a small scale.
    if (half > 0) {
        draw.radius = std::min(ToPixelLength(radius), half);
        draw.thickness = std::clamp(ToPixelLength(thickness), 1, half);
        Submit(std::move(draw));
    }
}

void SdlRenderer::OnDrawText(const TextDraw& request) {
    for (const TextLine& line : request.block.lines) {
        const std::string shown = line.ellipsis ? line.Shown() : std::string();
        // `drawn` may point into `shown`, so `shown` has to live until the end of the loop body.
        const std::string_view drawn = line.ellipsis ? std::string_view(shown) : line.text;
        const TextTexture rendered = text.Line(drawn, request.font, request.color);
        if (!rendered.texture) {
            continue;
        }
        const Vec2 origin = Layout().ToWindow(line.origin);
        // The line's origin lies on the baseline and the rectangle starts `ascent` pixels higher:
        // a baseline at 100 with an ascent of 18 gives a top of 82. Width and height are those of
        // the rendered line, so it is drawn unstretched.
        SdlDrawCommand draw = MakeDraw(
            SdlDrawCommand::Kind::Text,
            {static_cast<int>(std::lround(origin.x)),
             static_cast<int>(std::lround(origin.y)) - rendered.ascent, rendered.source.w, rendered.source.h},
            request.color);
        draw.font = request.font;
        if (keepsFrames) {
            draw.text = drawn;  // only a kept frame compares it
        }
        draw.line = rendered;
        Submit(std::move(draw));
    }
}

// Ids start at 1 and use slot id - 1, so an id of 0 must not come here. With two slots, id 5 grows
// the list to five and leaves the third and fourth empty. A later growth may move the slots, so
// the reference is for immediate use.
SdlPtr<SDL_Texture>& SdlRenderer::SpriteSlot(SpriteId sprite) {
    if (spriteTextures.size() < sprite.value) {
        spriteTextures.resize(sprite.value);
    }
    return spriteTextures[sprite.value - 1];
}

SDL_Texture* SdlRenderer::SpriteTexture(uint32_t sprite) const {
    return sprite > 0 && sprite <= spriteTextures.size() ? spriteTextures[sprite - 1].get() : nullptr;
}

SDL_Texture* SdlRenderer::BakedSprite(const SdlDrawCommand& draw, SDL_Texture* texture) {
    if (quadPath != QuadPath::Copies) {
        return nullptr;
    }
    // A baked copy of the target's size is drawn 1:1, through the software driver's fast path.
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // A white sprite at its own size would gain nothing from a copy and would only take up room in
    // the cache.
    const bool plain = draw.rect.w == width && draw.rect.h == height && draw.color == WHITE;
    return plain ? nullptr
                 : bakedCopies.Get(draw.sprite, texture, nullptr, draw.rect.w, draw.rect.h, draw.color);
}

void SdlRenderer::OnDrawSprite(SpriteId sprite, const Rect& rect, Color tint) {
    // Whole-pixel edges, as for shapes: sprites tiled edge to edge (a cell's quarters) then share their
    // border pixels instead of both blending over a seam.
    if (SpriteTexture(sprite.value) != nullptr) {
        SdlDrawCommand draw = MakeDraw(SdlDrawCommand::Kind::Sprite, ToPixels(rect), tint);
        draw.sprite = sprite.value;
        Submit(std::move(draw));
    }
}

std::optional<Vec2> SdlRenderer::OnLoadSprite(SpriteId sprite, std::string_view assetPath) {
    const std::filesystem::path file = assetsRoot / assetPath;
    SdlPtr<SDL_Texture> texture(IMG_LoadTexture(renderer, file.c_str()));
    // On failure the sprite's slot is still untouched, so a picture loaded earlier under this id
    // stays in use.
    if (!texture) {
        Log::Warning("Cannot load " + file.string() + ": " + IMG_GetError());
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture.get(), nullptr, nullptr, &width, &height);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // Baked copies are found by sprite id, not by texture, so the old picture's copies would
    // otherwise be drawn in place of the new one.
    bakedCopies.Forget(sprite.value);
    SpriteSlot(sprite) = std::move(texture);
    spritesChanged = true;
    return Vec2{static_cast<float>(width), static_cast<float>(height)};
}

bool SdlRenderer::OnCreateSprite(SpriteId sprite, const PixelBuffer& pixels) {
    // Color is laid out r, g, b, a in memory: SDL's RGBA32 on every byte order.
    SdlPtr<SDL_Texture> texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                  pixels.width, pixels.height));
    // The buffer's rows are packed at four bytes a pixel, so a sprite 64 pixels wide has a pitch
    // of 256.
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, pixels.pixels.data(), pixels.width * 4) != 0) {
        Log::Warning(std::string("Cannot create a sprite texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    bakedCopies.Forget(sprite.value);
    SpriteSlot(sprite) = std::move(texture);
    spritesChanged = true;  // a sprite known before may have new pixels under its old id
    return true;
}

PixelBuffer SdlRenderer::ReadPixels() {
    // In the kept mode the frame's draws may only be recorded so far; they have to reach the
    // target before it is read.
    Flush();
    const Vec2 size = OutputSize();
    PixelBuffer buffer(static_cast<int32_t>(size.x), static_cast<int32_t>(size.y));
    if (!buffer.IsValid() || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                  buffer.pixels.data(), buffer.width * 4) != 0) {
        Log::Warning(std::string("Cannot read the frame's pixels: ") + SDL_GetError());
        return {};
    }
    return buffer;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    PixelBuffer pixels = ReadPixels();
    if (!pixels.IsValid()) {
        return false;
    }
    // The surface borrows the buffer's memory instead of copying it, so `pixels` must outlive it;
    // being declared first, it is destroyed last.
    const SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.pixels.data(), pixels.width, pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        Log::Error("Cannot save the screenshot " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace glyphora

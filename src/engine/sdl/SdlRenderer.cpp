#include "engine/sdl/SdlRenderer.h"

#include "engine/log/Log.h"
#include "engine/sdl/SdlQuads.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace glyphora {
namespace {

// The software driver blits texture copies fast and batches nothing; accelerated ones batch geometry.
QuadPath PathFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return software ? QuadPath::Copies : QuadPath::Geometry;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::filesystem::path assetsRoot,
                         std::optional<QuadPath> path)
    : renderer(renderer),
      quadPath(path.value_or(PathFor(renderer))),
      assetsRoot(std::move(assetsRoot)),
      atlas(renderer),
      text(renderer, atlas, quadPath, this->assetsRoot),
      shapes(renderer, atlas, quadPath),
      bakedCopies(renderer) {}

Vec2 SdlRenderer::OutputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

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

void SdlRenderer::OnBeginFrame(Color clear) {
    text.SetScale(Layout().Scale());
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
}

void SdlRenderer::OnEndFrame() {
    SDL_RenderPresent(renderer);
    text.EndFrame();
    bakedCopies.EndFrame();
    shapes.EndFrame();
}

void SdlRenderer::OnSetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    SDL_Rect pixels = ToPixels(*clip);
    // SDL treats an empty clip as no clip at all; keep an empty clip empty.
    if (pixels.w <= 0 || pixels.h <= 0) {
        pixels = {-1, -1, 1, 1};
    }
    SDL_RenderSetClipRect(renderer, &pixels);
}

void SdlRenderer::OnFillRect(const Rect& rect, Color color) {
    shapes.FillRect(ToPixels(rect), color);
}

void SdlRenderer::OnFillRoundedRect(const Rect& rect, float radius, Color color) {
    const SDL_Rect pixels = ToPixels(rect);
    if (pixels.w > 0 && pixels.h > 0) {
        shapes.FillRoundedRect(pixels, std::min({ToPixelLength(radius), pixels.w / 2, pixels.h / 2}), color);
    }
}

void SdlRenderer::OnStrokeRoundedRect(const Rect& rect, float radius, float thickness, Color color) {
    const SDL_Rect pixels = ToPixels(rect);
    const int half = std::min(pixels.w, pixels.h) / 2;
    if (half > 0) {
        shapes.StrokeRoundedRect(pixels, std::min(ToPixelLength(radius), half),
                                 std::clamp(ToPixelLength(thickness), 1, half), color);
    }
}

void SdlRenderer::OnDrawText(const TextDraw& draw) {
    for (const TextLine& line : draw.block.lines) {
        const TextTexture rendered = line.ellipsis ? text.Line(line.Shown(), draw.font, draw.color)
                                                   : text.Line(line.text, draw.font, draw.color);
        if (!rendered.texture) {
            continue;
        }
        const Vec2 origin = Layout().ToWindow(line.origin);
        const TexturedQuad quad{
            {std::round(origin.x), std::round(origin.y) - static_cast<float>(rendered.ascent),
             static_cast<float>(rendered.source.w), static_cast<float>(rendered.source.h)},
            rendered.source};
        DrawQuads(renderer, quadPath, rendered.texture, rendered.textureSize, std::span(&quad, 1),
                  rendered.tint);
    }
}

SdlPtr<SDL_Texture>& SdlRenderer::SpriteSlot(SpriteId sprite) {
    if (spriteTextures.size() < sprite.value) {
        spriteTextures.resize(sprite.value);
    }
    return spriteTextures[sprite.value - 1];
}

void SdlRenderer::OnDrawSprite(SpriteId sprite, const Rect& rect, Color tint) {
    if (sprite.value > spriteTextures.size() || !spriteTextures[sprite.value - 1]) {
        return;
    }
    SDL_Texture* texture = spriteTextures[sprite.value - 1].get();
    // Whole-pixel edges, as for shapes: sprites tiled edge to edge (a cell's quarters) then share their
    // border pixels instead of both blending over a seam.
    const SDL_Rect target = ToPixels(rect);
    if (quadPath == QuadPath::Copies) {
        // A baked copy of the target's size is drawn 1:1, through the software driver's fast path.
        int textureWidth = 0;
        int textureHeight = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
        const bool plain = target.w == textureWidth && target.h == textureHeight && tint == WHITE;
        if (SDL_Texture* baked =
                plain ? nullptr : bakedCopies.Get(sprite.value, texture, nullptr, target.w, target.h, tint)) {
            SDL_RenderCopy(renderer, baked, nullptr, &target);
            return;
        }
    }
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
}

std::optional<Vec2> SdlRenderer::OnLoadSprite(SpriteId sprite, std::string_view assetPath) {
    const std::filesystem::path file = assetsRoot / assetPath;
    SdlPtr<SDL_Texture> texture(IMG_LoadTexture(renderer, file.c_str()));
    if (!texture) {
        Log::Warning("Cannot load " + file.string() + ": " + IMG_GetError());
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture.get(), nullptr, nullptr, &width, &height);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    bakedCopies.Forget(sprite.value);
    SpriteSlot(sprite) = std::move(texture);
    return Vec2{static_cast<float>(width), static_cast<float>(height)};
}

bool SdlRenderer::OnCreateSprite(SpriteId sprite, const PixelBuffer& pixels) {
    // Color is laid out r, g, b, a in memory: SDL's RGBA32 on every byte order.
    SdlPtr<SDL_Texture> texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                  pixels.width, pixels.height));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, pixels.pixels.data(), pixels.width * 4) != 0) {
        Log::Warning(std::string("Cannot create a sprite texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    bakedCopies.Forget(sprite.value);
    SpriteSlot(sprite) = std::move(texture);
    return true;
}

PixelBuffer SdlRenderer::ReadPixels() const {
    const Vec2 size = OutputSize();
    PixelBuffer buffer(static_cast<int32_t>(size.x), static_cast<int32_t>(size.y));
    if (!buffer.IsValid() || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                  buffer.pixels.data(), buffer.width * 4) != 0) {
        Log::Warning(std::string("Cannot read the frame's pixels: ") + SDL_GetError());
        return {};
    }
    return buffer;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) const {
    PixelBuffer frame = ReadPixels();
    if (!frame.IsValid()) {
        return false;
    }
    const SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        frame.pixels.data(), frame.width, frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        Log::Error("Cannot save the screenshot " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace glyphora

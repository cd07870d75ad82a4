#include "engine/sdl/SdlShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace glyphora {
namespace {

constexpr int MAX_RADIUS = 2048;

// Share of the pixel centred at `distance` from a circle's centre that lies inside the circle of
// `radius`: a one-pixel ramp across the edge.
float Coverage(float distance, float radius) {
    return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

}  // namespace

SdlShapes::SdlShapes(SDL_Renderer* renderer) : renderer(renderer) {}

SDL_Texture* SdlShapes::Corner(int radius, int thickness) {
    const uint32_t key = static_cast<uint32_t>(radius) << 16 | static_cast<uint32_t>(thickness);
    if (const auto found = corners.find(key); found != corners.end()) {
        return found->second.get();
    }
    const int side = 2 * radius;
    std::vector<Uint32> pixels(static_cast<size_t>(side) * static_cast<size_t>(side));
    const float outer = static_cast<float>(radius);
    const float inner = static_cast<float>(radius - thickness);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float distance =
                std::hypot(static_cast<float>(x) + 0.5f - outer, static_cast<float>(y) + 0.5f - outer);
            float coverage = Coverage(distance, outer);
            if (thickness > 0) {
                coverage -= Coverage(distance, inner);
            }
            const auto alpha = static_cast<Uint32>(std::lround(std::clamp(coverage, 0.0f, 1.0f) * 255.0f));
            pixels[static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)] =
                alpha << 24 | 0xFFFFFFu;
        }
    }
    SdlPtr<SDL_Texture> texture(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), side * 4) != 0) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return corners.emplace(key, std::move(texture)).first->second.get();
}

void SdlShapes::DrawCorners(SDL_Texture* corner, const SDL_Rect& rect, int radius, Color color) {
    SDL_SetTextureColorMod(corner, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(corner, color.a);
    const int right = rect.x + rect.w - radius;
    const int bottom = rect.y + rect.h - radius;
    const SDL_Rect sources[4] = {{0, 0, radius, radius},
                                 {radius, 0, radius, radius},
                                 {0, radius, radius, radius},
                                 {radius, radius, radius, radius}};
    const SDL_Rect targets[4] = {{rect.x, rect.y, radius, radius},
                                 {right, rect.y, radius, radius},
                                 {rect.x, bottom, radius, radius},
                                 {right, bottom, radius, radius}};
    for (int i = 0; i < 4; ++i) {
        SDL_RenderCopy(renderer, corner, &sources[i], &targets[i]);
    }
}

void SdlShapes::Fill(int x, int y, int width, int height) {
    if (width > 0 && height > 0) {
        const SDL_Rect area{x, y, width, height};
        SDL_RenderFillRect(renderer, &area);
    }
}

void SdlShapes::FillRoundedRect(const SDL_Rect& rect, int radius, Color color) {
    radius = std::min(radius, MAX_RADIUS);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_Texture* corner = radius > 0 ? Corner(radius, 0) : nullptr;
    if (!corner) {
        Fill(rect.x, rect.y, rect.w, rect.h);
        return;
    }
    DrawCorners(corner, rect, radius, color);
    Fill(rect.x + radius, rect.y, rect.w - 2 * radius, rect.h);
    Fill(rect.x, rect.y + radius, radius, rect.h - 2 * radius);
    Fill(rect.x + rect.w - radius, rect.y + radius, radius, rect.h - 2 * radius);
}

void SdlShapes::StrokeRoundedRect(const SDL_Rect& rect, int radius, int thickness, Color color) {
    thickness = std::clamp(thickness, 1, MAX_RADIUS);
    radius = std::clamp(radius, thickness, MAX_RADIUS);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    if (SDL_Texture* corner = Corner(radius, thickness)) {
        DrawCorners(corner, rect, radius, color);
    }
    const int inner = rect.w - 2 * radius;
    const int tall = rect.h - 2 * radius;
    Fill(rect.x + radius, rect.y, inner, thickness);
    Fill(rect.x + radius, rect.y + rect.h - thickness, inner, thickness);
    Fill(rect.x, rect.y + radius, thickness, tall);
    Fill(rect.x + rect.w - thickness, rect.y + radius, thickness, tall);
}

}  // namespace glyphora

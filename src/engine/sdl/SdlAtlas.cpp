/*
 * Packs pictures into one static texture using shelves, horizontal strips filled from left to
 * right. Add reserves a spot through Place, copies the pixels inside a transparent border and
 * uploads them. When no spot is left it clears the layout, raises the generation number and tries
 * once more, so regions with an older generation may no longer hold their pictures.
 */
#include "engine/sdl/SdlAtlas.h"

#include "engine/log/Log.h"

#include <array>
#include <cstring>

namespace glyphora {
namespace {

// Transparent pixels kept around every picture, so neighbours never bleed into each other.
constexpr int PADDING = 1;
constexpr int WHITE_SIDE = 4;

}  // namespace

SdlAtlas::SdlAtlas(SDL_Renderer* renderer) {
    texture.reset(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, SIZE, SIZE));
    if (!texture) {
        Log::Error(std::string("Cannot create the drawing atlas: ") + SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Every region is drawn 1:1 or stretched from its interior, so nearest sampling is exact.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    StartOver();
}

std::optional<SDL_Rect> SdlAtlas::Place(int width, int height) {
    const int paddedWidth = width + 2 * PADDING;
    const int paddedHeight = height + 2 * PADDING;
    // The lowest shelf that is tall enough without wasting more than a third of its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves) {
        // A padded height of 20 accepts shelves 20 to 30 pixels high (30 * 2 <= 20 * 3).
        if (shelf.height >= paddedHeight && shelf.height * 2 <= paddedHeight * 3 &&
            SIZE - shelf.used >= paddedWidth && (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (!best) {
        if (nextShelfY + paddedHeight > SIZE) {
            return std::nullopt;
        }
        best = &shelves.emplace_back(Shelf{nextShelfY, paddedHeight, 0});
        nextShelfY += paddedHeight;
    }
    // The caller gets the picture's own area, while the shelf is charged for the padding too.
    const SDL_Rect placed{best->used + PADDING, best->y + PADDING, width, height};
    best->used += paddedWidth;
    return placed;
}

std::optional<AtlasRegion> SdlAtlas::Add(int width, int height, const void* pixels, int pitch) {
    if (!texture || width <= 0 || height <= 0 || width + 2 * PADDING > SIZE || height + 2 * PADDING > SIZE) {
        return std::nullopt;
    }
    std::optional<SDL_Rect> placed = Place(width, height);
    if (!placed) {
        // This also puts the white block back, so a picture nearly as high as the texture may
        // still find no room.
        StartOver();
        placed = Place(width, height);
    }
    if (!placed) {
        return std::nullopt;
    }
    // Upload with the padding, so the border is transparent whatever was there before.
    const int paddedWidth = width + 2 * PADDING;
    std::vector<Uint32> padded(static_cast<size_t>(paddedWidth) * static_cast<size_t>(height + 2 * PADDING),
                               0);
    // Copied row by row, because pitch is the distance in bytes between source rows and may exceed
    // the picture's width.
    for (int row = 0; row < height; ++row) {
        std::memcpy(&padded[static_cast<size_t>(row + PADDING) * static_cast<size_t>(paddedWidth) + PADDING],
                    static_cast<const Uint8*>(pixels) + static_cast<ptrdiff_t>(row) * pitch,
                    static_cast<size_t>(width) * sizeof(Uint32));
    }
    const SDL_Rect target{placed->x - PADDING, placed->y - PADDING, paddedWidth, height + 2 * PADDING};
    if (SDL_UpdateTexture(texture.get(), &target, padded.data(),
                          paddedWidth * static_cast<int>(sizeof(Uint32))) != 0) {
        return std::nullopt;
    }
    return AtlasRegion{*placed, generation};
}

void SdlAtlas::StartOver() {
    ++generation;
    shelves.clear();
    nextShelfY = 0;
    std::array<Uint32, WHITE_SIDE * WHITE_SIDE> block;
    block.fill(0xFFFFFFFFu);
    // Add may itself have called StartOver, but this goes no deeper: the shelves are empty, so the
    // block either fits or is refused by the size check.
    if (const std::optional<AtlasRegion> region = Add(WHITE_SIDE, WHITE_SIDE, block.data(), WHITE_SIDE * 4)) {
        // One pixel in from each edge: a block placed at (1, 1) makes white the 2 by 2 square at
        // (2, 2).
        white = {region->rect.x + 1, region->rect.y + 1, WHITE_SIDE - 2, WHITE_SIDE - 2};
    }
}

}  // namespace glyphora

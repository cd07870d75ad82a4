/*
 * Keeps render-target textures that hold sprites already stretched to a pixel size, so a repeated
 * size costs one map lookup. Get stamps a copy with the current frame number; EndFrame advances
 * that number and erases copies left unstamped too long, while Forget erases a sprite's copies
 * whatever their age. The map owns the textures, so a pointer from Get is usable only until one of
 * those two erases its entry.
 */
#include "engine/sdl/SdlScaledSprites.h"

#include <iterator>

namespace glyphora {

SDL_Texture* SdlScaledSprites::Get(uint32_t id, SDL_Texture* texture, int width, int height) {
    const Key key{id, width, height};
    if (const auto found = copies.find(key); found != copies.end()) {
        found->second.lastUsed = frame;
        return found->second.texture.get();
    }
    // Tested after the lookup, so a full map still serves the sizes it holds.
    if (copies.size() >= MAX_COPIES || width <= 0 || height <= 0) {
        return nullptr;
    }
    SdlPtr<SDL_Texture> copy(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!copy) {
        return nullptr;
    }
    // The stretch keeps the sprite's own colours and alpha; the tint and blending come at each copy. The
    // window's clip is set again afterwards, as a change of target resets it.
    SDL_Texture* const previous = SDL_GetRenderTarget(renderer);
    const SDL_bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    Uint8 red = 255;
    Uint8 green = 255;
    Uint8 blue = 255;
    Uint8 alpha = 255;
    SDL_GetTextureColorMod(texture, &red, &green, &blue);
    SDL_GetTextureAlphaMod(texture, &alpha);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // Without blending the stretch overwrites the new target's undefined pixels, alpha included,
    // instead of mixing with them.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    bool drawn = SDL_SetRenderTarget(renderer, copy.get()) == 0;
    drawn = drawn && SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer, previous);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, red, green, blue);
    SDL_SetTextureAlphaMod(texture, alpha);
    if (!drawn) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    SDL_Texture* const made = copy.get();
    copies.emplace(key, Copy{std::move(copy), frame});
    return made;
}

void SdlScaledSprites::Forget(uint32_t id) {
    for (auto copy = copies.begin(); copy != copies.end();) {
        copy = copy->first.id == id ? copies.erase(copy) : std::next(copy);
    }
}

void SdlScaledSprites::EndFrame() {
    ++frame;
    for (auto copy = copies.begin(); copy != copies.end();) {
        // A copy stamped in frame 10 survives at frame 40 (difference 30) and is erased at 41.
        copy = frame - copy->second.lastUsed > KEEP_FRAMES ? copies.erase(copy) : std::next(copy);
    }
}

}  // namespace glyphora

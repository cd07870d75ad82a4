/*
 * Renders a stretched, tinted version of a texture into a target texture of its own and keeps it
 * in a map keyed by owner, source rectangle, size and tint. Get stamps an entry with the current
 * frame number when it is made or found; EndFrame advances that number and frees entries whose
 * stamp is too old. The map keeps ownership, so a pointer from Get is good only until Forget or
 * EndFrame drops its entry.
 */
#include "engine/sdl/SdlBakedCopies.h"

#include <iterator>

namespace glyphora {

SDL_Texture* SdlBakedCopies::Get(uint64_t owner, SDL_Texture* texture, const SDL_Rect* source, int width,
                                 int height, Color tint) {
    // A null source is keyed as -1 in all four fields, which keeps it apart from a real rectangle
    // of the same texture.
    const SDL_Rect whole{-1, -1, -1, -1};
    const SDL_Rect& from = source != nullptr ? *source : whole;
    const Key key{owner,
                  from.x,
                  from.y,
                  from.w,
                  from.h,
                  width,
                  height,
                  static_cast<uint32_t>(tint.r) << 24 | static_cast<uint32_t>(tint.g) << 16 |
                      static_cast<uint32_t>(tint.b) << 8 | tint.a};
    if (const auto found = copies.find(key); found != copies.end()) {
        found->second.lastUsed = frame;
        return found->second.texture.get();
    }
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    // Checked after the lookup, so a full cache still serves the copies it holds. An empty size is
    // turned away earlier and not counted as refused.
    if (copies.size() >= MAX_COPIES) {
        ++refused;
        return nullptr;
    }
    SdlPtr<SDL_Texture> copy(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!copy) {
        ++refused;
        return nullptr;
    }
    // Copied without blending, so the copy holds the tinted colours and alpha themselves. A change of
    // target resets the clip, so the window's is set again afterwards.
    SDL_Texture* const previous = SDL_GetRenderTarget(renderer);
    const SDL_bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    bool drawn = SDL_SetRenderTarget(renderer, copy.get()) == 0;
    drawn = drawn && SDL_RenderCopy(renderer, texture, source, nullptr) == 0;
    SDL_SetRenderTarget(renderer, previous);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(texture, blend);
    if (!drawn) {
        ++refused;
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    SDL_Texture* const made = copy.get();
    copies.emplace(key, Copy{std::move(copy), frame});
    return made;
}

void SdlBakedCopies::Forget(uint64_t owner) {
    for (auto copy = copies.begin(); copy != copies.end();) {
        copy = copy->first.owner == owner ? copies.erase(copy) : std::next(copy);
    }
}

void SdlBakedCopies::EndFrame() {
    ++frame;
    for (auto copy = copies.begin(); copy != copies.end();) {
        // With KEEP_FRAMES at 30, a copy last used in frame 5 survives the call that reaches frame
        // 35 and is freed by the one that reaches 36.
        copy = frame - copy->second.lastUsed > KEEP_FRAMES ? copies.erase(copy) : std::next(copy);
    }
}

}  // namespace glyphora

#pragma once

#include "engine/math/Geometry.h"
#include "engine/render/Font.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlText.h"

#include <cstdint>
#include <string>

namespace glyphora {

/// One draw of a frame in output pixels, as the SDL renderer hands it to SDL: everything that decides its
/// pixels, so two equal draws (SameDraw) over the same pixels leave the same pixels.
struct SdlDrawCommand {
    enum class Kind : uint8_t { Fill, RoundedFill, Stroke, Text, Sprite };

    Kind kind = Kind::Fill;
    /// Where it draws; for text, the rendered line.
    SDL_Rect rect{};
    /// The clip in force, when `clipped`.
    SDL_Rect clip{};
    bool clipped = false;
    /// Fill and text colour, sprite tint.
    Color color;
    int radius = 0;
    int thickness = 0;
    uint32_t sprite = 0;
    Font font;
    /// The line as drawn.
    std::string text;
    /// The rendered line, valid until the text cache's EndFrame. Made from the fields above, so it takes
    /// no part in the comparison.
    TextTexture line;

    /// The pixels it may change: its rectangle inside its clip (possibly empty).
    SDL_Rect Reach() const {
        SDL_Rect reach{};
        if (!clipped) {
            return rect;
        }
        return SDL_IntersectRect(&rect, &clip, &reach) == SDL_TRUE ? reach : SDL_Rect{};
    }

    bool SameDraw(const SdlDrawCommand& other) const {
        const auto same = [](const SDL_Rect& a, const SDL_Rect& b) {
            return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
        };
        return kind == other.kind && same(rect, other.rect) && clipped == other.clipped &&
               (!clipped || same(clip, other.clip)) && color == other.color && radius == other.radius &&
               thickness == other.thickness && sprite == other.sprite && font == other.font &&
               text == other.text;
    }
};

}  // namespace glyphora

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PixelBuffer.h"
#include "engine/render/SpriteId.h"

namespace glyphora {

class Renderer;

/// The cell sprites, drawn in code: white shapes with anti-aliased edges, tinted by the images that show
/// them. A cell's face is inset from its rectangle by half the gap between cells, so cells placed edge to
/// edge leave the gap; a join fills the gap towards its neighbour, and the quarter sprites round the
/// inside of turns with small fillets, so the quarters of neighbouring cells meet without seams.
struct CellSpriteArt {
    /// Side of a quarter sprite in pixels; a whole-cell sprite is twice as wide.
    static constexpr int32_t QUARTER_SIZE = 64;
    /// Half the gap between cells, and the fillet radius, as fractions of a quarter's side.
    static constexpr float GAP_HALF = 0.1f;
    /// Corner radius of a face's free corner, as a fraction of a quarter's side.
    static constexpr float CORNER_RADIUS = 0.34f;

    /// Quarter sprite "1" to "40" (see ChooseQuarterSprites); an empty buffer for any other number.
    static PixelBuffer DrawQuarter(int number, int32_t size = QUARTER_SIZE);
    /// Whole-cell sprite 0 to 3 (see ChooseSimplifiedSprite); an empty buffer for any other index.
    static PixelBuffer DrawSimplified(int index, int32_t size = 2 * QUARTER_SIZE);
};

/// A sprite with the name it was registered under.
struct NamedSprite {
    std::string name;
    SpriteId sprite;
};

/// The sprites a four-part and a simplified cell need, as registered with one renderer.
struct CellSprites {
    std::vector<NamedSprite> quarters;     ///< "1" to "40", in that order
    std::array<SpriteId, 4> simplified{};  ///< "CellSimplified0" to "CellSimplified3"
    /// The quarters by name, built once and shared by every four-part cell.
    std::shared_ptr<const std::map<std::string, SpriteId, std::less<>>> namedQuarters;

    /// Draws every cell sprite and registers it with `renderer` (replacing sprites of the same names).
    static CellSprites Register(Renderer& renderer);
};

}  // namespace glyphora

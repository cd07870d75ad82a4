#pragma once

#include "engine/style/Style.h"
#include "game/board/CellSpriteArt.h"

namespace glyphora {

class TemplateRegistry;

/// The cell templates, one per variant. A cell's rectangle is its whole place on the board, gap
/// included: boards lay cells out edge to edge and the cell draws its face inset by half the gap.
struct CellTemplates {
    static constexpr const char* GAME_CELL = "GameCell";
    static constexpr const char* GAME_CELL_4_PARTS = "GameCell4Parts";
    static constexpr const char* GAME_CELL_SIMPLIFIED = "GameCellSimplified";
    /// The side of a cell as built; boards resize it.
    static constexpr float CELL_SIZE = 100.0f;

    /// Registers the three templates; `sprites` come from CellSprites::Register on the renderer that
    /// draws the board and are copied into the templates.
    static void Register(TemplateRegistry& templates, const CellSprites& sprites,
                         const StyleSheet& style = {});
};

}  // namespace glyphora

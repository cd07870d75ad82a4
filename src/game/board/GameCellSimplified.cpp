/*
 * Shows a cell's joins by swapping the sprite of its single face image. SetConnectionActive
 * updates two flags and Redraw picks one of four sprites from them.
 */
#include "game/board/GameCellSimplified.h"

#include "engine/node/Node.h"
#include "engine/ui/Image.h"
#include "game/board/CellSpriteTables.h"
#include "game/board/WordColorFactory.h"

namespace glyphora {

void GameCellSimplified::Hint(bool value) {
    // The base call reaches UpdateHintColor when hinting, so the hint image has its colour before
    // it is shown.
    GameCellBase::Hint(value);
    if (Image* image = hintImage.Get()) {
        image->GetNode().SetActive(value);
    }
}

void GameCellSimplified::UpdateHintColor() {
    Paint(hintImage, WordColorFactory::CurrentColor());
}

void GameCellSimplified::SetConnectionActive(Connection connection, bool active,
                                             const AdjacentConnections* adjacent) {
    GameCellBase::SetConnectionActive(connection, active, adjacent);
    // A side not named in `connection` keeps its flag.
    if (ConnectionExtensions::IsSet(connection, Connection::BOTTOM)) {
        isShowingBottom = active;
    }
    if (ConnectionExtensions::IsSet(connection, Connection::RIGHT)) {
        isShowingRight = active;
    }
    Redraw();
}

void GameCellSimplified::Redraw() {
    if (Image* face = foregroundObject.Get()) {
        face->sprite = sprites[ChooseSimplifiedSprite(isShowingRight, isShowingBottom)];
    }
}

}  // namespace glyphora

/*
 * Draws a cell as a face, a background and two connectors, and adds animation on top of the base
 * class. The overrides that change state run the base version first, which stores the state and
 * paints the colours, and then fire an animator trigger picked from their argument or from the
 * hint flag as the base left it.
 */
#include "game/board/GameCell.h"

#include "engine/node/Node.h"
#include "engine/ui/Image.h"
#include "game/board/WordColorFactory.h"

namespace glyphora {
namespace {

void Show(const Ref<Image>& image, bool visible) {
    if (Image* target = image.Get()) {
        target->GetNode().SetActive(visible);
    }
}

}  // namespace

void GameCell::SetColor(Color color) {
    GameCellBase::SetColor(color);
    Paint(bgImage, color);
}

void GameCell::Hint(bool value) {
    GameCellBase::Hint(value);
    SetTrigger(value ? "GameCellHint" : "GameCellUnhint");
}

void GameCell::UpdateStateToFound(bool found) {
    GameCellBase::UpdateStateToFound(found);
    // The base clears the hint flag when the cell is found, so the return-to-hint trigger is
    // reached only by a hinted cell whose word was not accepted.
    SetTrigger(IsHinted() ? "GameCellUnclickToHInt" : "GameCellUnclick");
}

void GameCell::Select(bool select) {
    GameCellBase::Select(select);
    if (select) {
        SetTrigger("GameCellClick");
    } else {
        SetTrigger(IsHinted() ? "GameCellUnclickToHInt" : "GameCellUnclick");
    }
}

void GameCell::UpdateHintColor() {
    if (!IsHinted()) {
        return;
    }
    const Color color = WordColorFactory::CurrentColor();
    Paint(foregroundObject, color);
    Paint(rightConnection, color);
    Paint(bottomConnection, color);
}

void GameCell::SetConnectionActive(Connection connection, bool active, const AdjacentConnections* adjacent) {
    GameCellBase::SetConnectionActive(connection, active, adjacent);
    // A connector whose bit is absent from `connection` keeps its visibility.
    if (ConnectionExtensions::IsSet(connection, Connection::BOTTOM)) {
        Show(bottomConnection, active);
    }
    if (ConnectionExtensions::IsSet(connection, Connection::RIGHT)) {
        Show(rightConnection, active);
    }
}

void GameCell::UpdateConnectionsColor(Color color) {
    Paint(rightConnection, color);
    Paint(bottomConnection, color);
}

}  // namespace glyphora

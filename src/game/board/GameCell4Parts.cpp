#include "game/board/GameCell4Parts.h"

#include "engine/node/Node.h"
#include "engine/render/ColorMath.h"
#include "engine/ui/Image.h"
#include "game/board/CellSpriteTables.h"
#include "game/board/WordColorFactory.h"

namespace glyphora {
namespace {

// How close to white a hinted cell's face is.
constexpr float HINT_FACE_LIGHTNESS = 0.8f;

}  // namespace

void GameCell4Parts::OnCreated() {
    Redraw(nullptr);
}

void GameCell4Parts::SetColor(Color color) {
    GameCellBase::SetColor(color);
    for (const Ref<Image>* quarter : {&topRight, &botRight, &botLeft, &topLeft}) {
        Paint(*quarter, color);
    }
}

void GameCell4Parts::Hint(bool value) {
    GameCellBase::Hint(value);
    if (Image* image = hintImage.Get()) {
        image->GetNode().SetActive(value);
    }
}

void GameCell4Parts::UpdateHintColor() {
    const Color color = WordColorFactory::CurrentColor();
    Paint(hintImage, color);
    // A light wash of the colour on the face, so a hinted letter stands out from across the board; every
    // other state paints the face its own colour.
    if (GetState() == State::Hint) {
        SetColor(Lighten(color, HINT_FACE_LIGHTNESS));
    }
}

void GameCell4Parts::SetConnectionActive(Connection connection, bool active,
                                         const AdjacentConnections* adjacent) {
    GameCellBase::SetConnectionActive(connection, active, adjacent);
    Redraw(adjacent);
}

void GameCell4Parts::Redraw(const AdjacentConnections* adjacent) {
    const QuarterSpriteNames names = ChooseQuarterSprites(ActiveConnections(), adjacent);
    const auto draw = [&](const Ref<Image>& quarter, const std::string& name) {
        if (Image* image = quarter.Get()) {
            image->sprite = Find(name);
        }
    };
    draw(topRight, names.topRight);
    draw(botRight, names.bottomRight);
    draw(botLeft, names.bottomLeft);
    draw(topLeft, names.topLeft);
}

SpriteId GameCell4Parts::Find(const std::string& name) const {
    if (!namedSprites || name.empty()) {
        return {};
    }
    const auto found = namedSprites->find(name);
    return found == namedSprites->end() ? SpriteId{} : found->second;
}

}  // namespace glyphora

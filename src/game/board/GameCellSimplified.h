#pragma once

#include <array>

#include "engine/render/SpriteId.h"
#include "game/board/GameCellBase.h"

namespace glyphora {

/// The low-cost cell: one face image whose sprite shows no join, right and bottom, bottom only or right
/// only (see ChooseSimplifiedSprite), and no animations of its own.
class GameCellSimplified final : public GameCellBase {
public:
    std::array<SpriteId, 4> sprites{};
    Ref<Image> hintImage;

    void Hint(bool value) override;
    void UpdateHintColor() override;
    void SetConnectionActive(Connection connection, bool active,
                             const AdjacentConnections* adjacent) override;

protected:
    void OnCreated() override { Redraw(); }

private:
    void Redraw();

    bool isShowingRight = false;
    bool isShowingBottom = false;
};

}  // namespace glyphora

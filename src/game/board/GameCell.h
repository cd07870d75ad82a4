#pragma once

#include "game/board/GameCellBase.h"

namespace glyphora {

/// The cell that draws its path with a right and a bottom connector (a neighbour's left and top joins
/// are its right and bottom connectors) and animates its own selection and hint.
class GameCell final : public GameCellBase {
public:
    Ref<Image> bgImage;
    Ref<Image> rightConnection;
    Ref<Image> bottomConnection;

    void SetColor(Color color) override;
    void Hint(bool value) override;
    void UpdateStateToFound(bool found) override;
    void Select(bool select) override;
    /// Only while hinted: the face and both connectors take the current word colour.
    void UpdateHintColor() override;
    void SetConnectionActive(Connection connection, bool active,
                             const AdjacentConnections* adjacent) override;
    void UpdateConnectionsColor(Color color) override;
};

}  // namespace glyphora

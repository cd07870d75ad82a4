#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/SpriteId.h"
#include "game/board/GameCellBase.h"

namespace glyphora {

/// Quarter sprites by name, shared by every four-part cell of one renderer.
using NamedSprites = std::map<std::string, SpriteId, std::less<>>;

/// The board's cell: its face is four quarter images whose sprites follow the cell's and its
/// neighbours' joins (ChooseQuarterSprites), so a word's cells merge into one rounded path. The face
/// image of the base is kept for its colour only; the quarters show it.
class GameCell4Parts final : public GameCellBase {
public:
    /// The quarter sprites "1" to "40", shared (see CellSprites).
    std::shared_ptr<const NamedSprites> namedSprites;
    Ref<Image> hintImage;
    Ref<Image> topRight;
    Ref<Image> botRight;
    Ref<Image> botLeft;
    Ref<Image> topLeft;

    void SetColor(Color color) override;
    void Hint(bool value) override;
    /// The hint image takes the current word colour.
    void UpdateHintColor() override;
    void SetConnectionActive(Connection connection, bool active,
                             const AdjacentConnections* adjacent) override;

protected:
    void OnCreated() override;

private:
    /// Redraws the quarters, in the order top right, bottom right, bottom left, top left.
    void Redraw(const AdjacentConnections* adjacent);
    SpriteId Find(const std::string& name) const;
};

}  // namespace glyphora

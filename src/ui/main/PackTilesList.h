#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"

namespace glyphora {

class Node;
class PackTile;
class ScrollView;

/// The pack list of the main screen: a fixed number of tile objects under the scroll view's content
/// (this behaviour's node), moved from one end of the list to the other as the player scrolls, so a
/// catalogue of any length costs `visibleTilesNumber` tiles. Tile k of the catalogue stands
/// tile height + top + (tile height + spacing) × k below the content's top (measured to the tile's
/// bottom edge). Main thread only.
///
/// Each frame (Update), from the tiles' edge effects of the frame before: while the top tile still
/// shows (or the list jumped up so far that its slot lies below the view) and packs lie above it, the
/// bottom tile moves to the top; while the two top tiles are both gone and packs lie below, the top
/// tile moves to the bottom.
class PackTilesList final : public Behaviour {
public:
    int32_t visibleTilesNumber = 15;
    float top = 52.0f;
    float spacing = 14.0f;
    /// Template names for Regular and for TimeChallenge packs.
    std::string defaultPackTile;
    std::string timedPackTile;
    /// The scroll view whose content this node is.
    Ref<ScrollView> scrollView;

    /// The kept tiles in visual order, top first.
    std::vector<PackTile*> PackTiles() const;
    /// Catalogue index of the pack on the first kept tile.
    int32_t TopTileIndex() const { return topTileIndex; }
    float TileHeight() const { return tileHeight; }
    /// The content's top to the bottom edge of catalogue tile `index`.
    float TileOffset(int32_t index) const;
    float ContentHeight() const;

    /// Refills the tiles from the catalogue (PacksDataManager): made anew on the first call and after a
    /// language change, otherwise re-applied in place.
    void UpdatePackTiles();

protected:
    void Update() override;

private:
    PackTile* CreateTile(int32_t packIndex);
    void Place(PackTile& tile, int32_t index) const;
    void Refill(PackTile& tile, int32_t index);
    void MoveLastToTop();
    void MoveFirstToBottom();
    static bool IsShown(const PackTile& tile);
    /// The tile's slot lies wholly below the view: the list jumped up past the kept tiles.
    bool IsBelowView(const PackTile& tile) const;

    int32_t topTileIndex = 0;
    int32_t listSize = 0;
    std::vector<Ref<PackTile>> visibleTiles;
    std::optional<std::string> packsLanguage;
    int32_t tilesMade = 0;
    float tileHeight = 0.0f;
};

}  // namespace glyphora

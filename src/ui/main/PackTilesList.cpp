/*
 * Shows a long pack list with at most visibleTilesNumber tiles, which move from one end to the
 * other and are refilled as the player scrolls. UpdatePackTiles makes or reuses the tiles and sets
 * the content height; Update then does the moves, judging tiles by the alpha their edge effects
 * left and by their place in the view. visibleTiles stays in list order with the pack at
 * topTileIndex first, so a move must change both.
 */
#include "ui/main/PackTilesList.h"

#include "data/packs/PacksDataManager.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/ui/ScrollView.h"
#include "ui/main/PackTile.h"

namespace glyphora {
namespace {

std::string CurrentLanguage() {
    const Localization* localization = Localization::Instance();
    return localization != nullptr ? localization->CurrentLanguageCode()
                                   : PacksDataManager::Instance().Language();
}

}  // namespace

std::vector<PackTile*> PackTilesList::PackTiles() const {
    std::vector<PackTile*> tiles;
    tiles.reserve(visibleTiles.size());
    for (const Ref<PackTile>& tile : visibleTiles) {
        if (PackTile* live = tile.Get()) {
            tiles.push_back(live);
        }
    }
    return tiles;
}

// Gives the tile's bottom edge, since Place puts the pivot there. With height 200, top 10 and
// spacing 20, tile 0 ends at 210 and tile 1 at 430.
float PackTilesList::TileOffset(int32_t index) const {
    return tileHeight + top + (tileHeight + spacing) * static_cast<float>(index);
}

float PackTilesList::ContentHeight() const {
    // The offset of one tile past the last leaves a tile's height plus the spacing free below the
    // list.
    return TileOffset(listSize);
}

void PackTilesList::Place(PackTile& tile, int32_t index) const {
    RectTransform& transform = tile.GetNode().Transform();
    transform.anchorMin = {0, 0};
    transform.anchorMax = {1, 0};
    transform.pivot = {0.5f, 1};
    transform.sizeDelta = {0, tileHeight};
    transform.anchoredPosition = {0, TileOffset(index)};
}

PackTile* PackTilesList::CreateTile(int32_t packIndex) {
    const PackData& pack = PacksDataManager::Instance().Packs()[static_cast<size_t>(packIndex)];
    const std::string& name = pack.Type == PackType::TimeChallenge ? timedPackTile : defaultPackTile;
    Node* node = GetWorld().Instantiate(name, &GetNode());
    PackTile* tile = node != nullptr ? node->GetBehaviour<PackTile>() : nullptr;
    if (tile == nullptr) {
        Log::Error("Pack tile template " + name + " makes no pack tile");
        if (node != nullptr) {
            GetWorld().Destroy(*node);
        }
        return nullptr;
    }
    // The first tile made fixes the height for the whole list, and Place below needs it.
    if (tileHeight <= 0.0f) {
        tileHeight = GetNode().LocalRect().width / tile->aspectRatio;
    }
    tile->scrollView = scrollView;
    // First child: a tile made later (lower in the list) is drawn under the tiles above it.
    node->SetSiblingIndex(0);
    Place(*tile, tilesMade);
    ++tilesMade;
    return tile;
}

void PackTilesList::UpdatePackTiles() {
    const std::string language = CurrentLanguage();
    const bool rebuild = packsLanguage != language;
    std::vector<Ref<PackTile>> previous;
    if (rebuild) {
        for (const Ref<PackTile>& tile : visibleTiles) {
            if (PackTile* live = tile.Get()) {
                GetWorld().Destroy(live->GetNode());
            }
        }
        visibleTiles.clear();
        // CreateTile places by this count, so it restarts together with topTileIndex.
        tilesMade = 0;
        // New tiles stand at the first places, so they show the first packs.
        topTileIndex = 0;
    } else {
        previous = std::move(visibleTiles);
        visibleTiles.clear();
    }
    const std::vector<PackData>& packs = PacksDataManager::Instance().Packs();
    listSize = static_cast<int32_t>(packs.size());
    for (int32_t index = topTileIndex; index < topTileIndex + visibleTilesNumber && index < listSize;
         ++index) {
        const auto slot = static_cast<size_t>(index - topTileIndex);
        // Tiles are reused by slot and keep their places; one destroyed meanwhile reads null and
        // is made anew.
        PackTile* tile = slot < previous.size() ? previous[slot].Get() : nullptr;
        if (tile == nullptr) {
            tile = CreateTile(index);
            if (tile == nullptr) {
                break;
            }
        }
        tile->ApplyPackInfo(index, packs[static_cast<size_t>(index)]);
        visibleTiles.emplace_back(*tile);
    }
    // Set after the loop because the height is unknown until a first tile exists.
    GetNode().Transform().sizeDelta.y = ContentHeight();
    packsLanguage = language;
}

bool PackTilesList::IsShown(const PackTile& tile) {
    return tile.GetNode().Transform().alpha > 0.0f;
}

bool PackTilesList::IsBelowView(const PackTile& tile) const {
    const ScrollView* view = scrollView.Get();
    // PositionInView gives the bottom edge with y upwards, so adding the height gives the top
    // edge. In a view 800 tall, a 200-unit tile at -1050 has its top at -850 and is below.
    return view != nullptr && tile.PositionInView().y + tileHeight < -view->ViewportHeight();
}

void PackTilesList::Refill(PackTile& tile, int32_t index) {
    const std::vector<PackData>& packs = PacksDataManager::Instance().Packs();
    if (index >= 0 && index < static_cast<int32_t>(packs.size())) {
        tile.ApplyPackInfo(index, packs[static_cast<size_t>(index)]);
    }
    Place(tile, index);
    // Refreshes the alpha at once, as Update's loop tests it again before the next LateUpdate.
    tile.UpdateEdgeEffects();
}

void PackTilesList::MoveLastToTop() {
    Ref<PackTile> moved = visibleTiles.back();
    visibleTiles.pop_back();
    visibleTiles.insert(visibleTiles.begin(), moved);
    PackTile& tile = *moved.Get();
    // Drawn last, the new top tile covers those below it in the list.
    tile.GetNode().SetAsLastSibling();
    --topTileIndex;
    Refill(tile, topTileIndex);
}

void PackTilesList::MoveFirstToBottom() {
    Ref<PackTile> moved = visibleTiles.front();
    visibleTiles.erase(visibleTiles.begin());
    visibleTiles.push_back(moved);
    PackTile& tile = *moved.Get();
    tile.GetNode().SetSiblingIndex(0);
    // Taken before the top index moves: with top 2 and five tiles showing 2 to 6, the next pack is
    // 7.
    const int32_t index = topTileIndex + visibleTilesNumber;
    ++topTileIndex;
    Refill(tile, index);
}

void PackTilesList::Update() {
    // Each move shows one more pack at one end and runs that tile's edge effects, so the loop ends:
    // at the latest when the top index reaches an end of the catalogue.
    while (visibleTiles.size() >= 2) {
        const PackTile* first = visibleTiles[0].Get();
        const PackTile* second = visibleTiles[1].Get();
        if (first == nullptr || second == nullptr || visibleTiles.back().Get() == nullptr) {
            return;  // a tile destroyed from outside: nothing sound to move until the next refill
        }
        // Tiles far below the view fade out too, so a hidden first tile may also mean a jump
        // upwards; IsBelowView tells that from one scrolled off the top.
        if ((IsShown(*first) || IsBelowView(*first)) && topTileIndex > 0) {
            MoveLastToTop();
        } else if (!IsShown(*first) && !IsShown(*second) && topTileIndex + visibleTilesNumber < listSize) {
            // Waiting for two hidden tiles keeps one in reserve above. Moving after one would
            // leave a shown tile first, and the branch above would bring the old one straight
            // back.
            MoveFirstToBottom();
        } else {
            return;
        }
    }
}

}  // namespace glyphora

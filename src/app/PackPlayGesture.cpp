/*
 * Works out the next pointer gesture that brings a player closer to starting a given pack, from
 * where its tile stands in the list at this moment. A call gives either one drag or the final
 * click, so the caller plays the events, lets the list settle and asks again until clicks is true.
 * No state is kept between calls.
 */
#include "app/PackPlayGesture.h"

#include <algorithm>

#include "data/packs/PacksDataManager.h"
#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "ui/main/MainDialog.h"
#include "ui/main/PackTile.h"
#include "ui/main/PackTilesList.h"

namespace glyphora {
namespace {

constexpr int DRAG_STEPS = 12;

std::vector<InputEvent> Drag(float fromY, float toY, float x) {
    std::vector<InputEvent> events{{InputEventType::PointerDown, {x, fromY}, {}}};
    for (int step = 1; step <= DRAG_STEPS; ++step) {
        // A drag from 800 to 200 moves 50 units a step: the first move is at 750, the twelfth at
        // 200.
        const float y = fromY + (toY - fromY) * static_cast<float>(step) / DRAG_STEPS;
        events.push_back({InputEventType::PointerMove, {x, y}, {}});
    }
    events.push_back({InputEventType::PointerUp, {x, toY}, {}});
    return events;
}

}  // namespace

PackPlayGesture GestureTowardsPlaying(std::string_view packId) {
    const MainDialog* main = MainDialog::Instance();
    if (main == nullptr || main->packTiles == nullptr || main->scrollRect == nullptr) {
        return {};
    }
    const Rect view = main->scrollRect->GetNode().WorldBounds();
    const std::vector<PackTile*> tiles = main->packTiles->PackTiles();
    const auto tile = std::find_if(tiles.begin(), tiles.end(), [packId](const PackTile* candidate) {
        return candidate->PackId() == packId;
    });
    const float x = view.Center().x;
    if (tile == tiles.end() || (*tile)->playButton == nullptr) {
        // Not among the kept tiles: further down the list.
        return {Drag(view.y + view.height * 0.8f, view.y + view.height * 0.2f, x), false};
    }
    const Rect button = (*tile)->playButton->GetNode().WorldBounds();
    const float middle = button.Center().y;
    // With the view at y 100 and 1000 high, a button middle at 850 is past 800, so the list is
    // dragged from 900 to 500.
    if (middle > view.y + view.height * 0.7f) {
        return {Drag(view.y + view.height * 0.8f, view.y + view.height * 0.4f, x), false};
    }
    // Too close to the other edge: within one button height of it, the list is dragged back the
    // opposite way.
    if (middle < view.y + button.height) {
        return {Drag(view.y + view.height * 0.4f, view.y + view.height * 0.8f, x), false};
    }
    const Vec2 press = button.Center();
    return {{{InputEventType::PointerDown, press, {}}, {InputEventType::PointerUp, press, {}}}, true};
}

const PackData* PackInProgress() {
    for (const PackData& pack : PacksDataManager::Instance().Packs()) {
        if (pack.IsUnlocked && !pack.IsCompleted()) {
            return &pack;
        }
    }
    return nullptr;
}

}  // namespace glyphora

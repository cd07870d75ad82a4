/*
 * Writes the player's coin total to a label when enabled and again at each coin change, until
 * disabling drops the subscription.
 */
#include "game/screen/CoinCounter.h"

#include <string>

#include "data/player/DataManager.h"
#include "engine/ui/Label.h"

namespace glyphora {

void CoinCounter::OnEnable() {
    coinsChanged = DataManager::CoinsAmountChangedEvent.Subscribe([this] { Refresh(); });
    Refresh();
}

void CoinCounter::Refresh() {
    if (Label* label = text.Get()) {
        label->text = std::to_string(DataManager::Coins());
    }
}

}  // namespace glyphora

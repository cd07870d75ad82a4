// DataManager: coins between the fact that earned them and their landing on the counter.

#include "data/common/SaturatedMath.h"
#include "data/player/DataManager.h"
#include "data/player/PlayerDataKeys.h"
#include "data/ports/PlayerDataAnalytics.h"
#include "engine/log/Log.h"
#include "platform/store/PreferenceStore.h"

#include <algorithm>

namespace glyphora {

// Carries earned coins from a stored in-flight count to the balance. The count grows through
// AddCoinsInFlight, either in a caller's own transaction or when SendPendingCoinsIntoFlight
// converts an owed coin delivery, and LandCoinsInFlight takes coins off it while crediting the
// balance in the same transaction. PayCoinsLeftInFlight, run by Init, lands whatever remains. A
// negative stored count reads as 0.
int32_t DataManager::CoinsInFlight() {
    return std::max(0, Store().GetInt(PlayerDataKeys::COINS_IN_FLIGHT, 0));
}

bool DataManager::AddCoinsInFlight(int32_t coins) {
    if (coins <= 0) {
        return true;
    }
    return Store().SetInt(PlayerDataKeys::COINS_IN_FLIGHT, SaturatedAdd(CoinsInFlight(), coins));
}

int32_t DataManager::LandCoinsInFlight(int32_t coins) {
    const int32_t inFlight = CoinsInFlight();
    // With 5 in flight and 8 landed, 5 are paid and the warning below is logged; a negative
    // argument pays 0 without one.
    const int32_t paid = std::clamp(coins, 0, inFlight);
    if (paid < coins) {
        Log::Warning("Landed coins were not counted in flight; they are not paid again");
    }
    if (paid == 0) {
        return 0;
    }
    const int32_t before = Coins();
    const int32_t after = SaturatedAdd(before, paid);
    const bool landed = Store().RunInTransaction([&] {
        Store().SetInt(PlayerDataKeys::COINS_IN_FLIGHT, inFlight - paid);
        StoreAmount(ResourceItem::Coin, after);
    });
    if (!landed) {
        Log::Error("Landed coins could not be stored; they stay in flight");
        return 0;
    }
    if (after != before) {
        RaiseAmountChanged(ResourceItem::Coin);
    }
    return paid;
}

int32_t DataManager::SendPendingCoinsIntoFlight() {
    const std::string quantityKey = PlayerDataKeys::PendingDeliveryQuantity(ResourceItem::Coin);
    const std::string purposeKey = PlayerDataKeys::PendingDeliveryPurpose(ResourceItem::Coin);
    const int32_t quantity = Store().GetInt(quantityKey, 0);
    if (quantity <= 0) {
        return 0;
    }
    // Read before the transaction deletes the key, because the report below needs it.
    const std::string purpose = Store().GetString(purposeKey);
    const bool landed = Store().RunInTransaction([&] {
        AddCoinsInFlight(quantity);
        Store().DeleteKey(quantityKey);
        Store().DeleteKey(purposeKey);
    });
    if (!landed) {
        Log::Error("Owed coins could not be sent to the counter; they stay owed");
        return 0;
    }
    // With a balance of 100, 20 coins already in flight and 30 owed, this reports 150.
    Backends().analytics->LogResourceChange(ResourceItem::Coin, quantity,
                                            SaturatedAdd(Coins(), CoinsInFlight()), purpose);
    return quantity;
}

bool DataManager::RunInTransaction(const std::function<void()>& writes) {
    return Store().RunInTransaction(writes);
}

void DataManager::PayCoinsLeftInFlight() {
    const int32_t inFlight = CoinsInFlight();
    // A refused landing returns 0, so the coins stay counted for the next Init and nothing is
    // logged as paid.
    if (inFlight > 0 && LandCoinsInFlight(inFlight) == inFlight) {
        Log::Info("Paid " + std::to_string(inFlight) + " coins left in flight by the last run");
    }
}

}  // namespace glyphora

// DataManager: hint purchases, the rating reward, owed deliveries and resource changes.

#include "data/common/SaturatedMath.h"
#include "data/player/DataManager.h"
#include "data/player/PlayerDataKeys.h"
#include "data/ports/PlayerDataAnalytics.h"
#include "data/ports/RemoteConfigReader.h"
#include "engine/log/Log.h"
#include "platform/store/PreferenceStore.h"

namespace glyphora {

namespace {

// Changes the stored amounts of coins and hints: a paying method reads the amount before, computes
// a saturated amount after, stores it, and raises the change event only when the two differ. Where
// something else must change with the amount, such as a payment, a flag, the gift's day or a debt,
// both go into one transaction, and events and reports wait until it has landed. ChangeQuantity
// has no second value and writes through WriteAmount instead. SetItemPendingDelivery records the
// debts that DeliverAllPendingItems later pays and ResetItemPendingDelivery drops.
constexpr int32_t SMALL_PACK = 1;
constexpr int32_t MEDIUM_PACK = 3;
constexpr int32_t LARGE_PACK = 9;

}  // namespace

void DataManager::BuyHints(ResourceItem hint, int32_t count, std::string_view priceKey) {
    // The remote price is per hint: at 20, a pack of 9 costs 180. Widening to 64 bits before
    // multiplying keeps a large price from overflowing.
    const int64_t price = static_cast<int64_t>(Backends().remoteConfig->GetInt(priceKey)) * count;
    // Amount has no value for an unhandled item, so hint must be a handled one; the Buy methods
    // pass only Letter and Word.
    const int32_t hintsBefore = *Amount(hint);
    const int32_t hintsAfter = SaturatedAdd(hintsBefore, count);
    const int32_t coinsBefore = Coins();
    const int32_t coinsAfter = SaturatedAdd(coinsBefore, -price);
    // Hints without the payment, or the payment without the hints, must never be stored.
    const bool landed = Store().RunInTransaction([&] {
        StoreAmount(hint, hintsAfter);
        StoreAmount(ResourceItem::Coin, coinsAfter);
    });
    if (!landed) {
        Log::Error("A hint purchase could not be stored; nothing was bought");
        return;
    }
    if (hintsAfter != hintsBefore) {
        RaiseAmountChanged(hint);
    }
    if (coinsAfter != coinsBefore) {
        RaiseAmountChanged(ResourceItem::Coin);
    }
    // Narrows the price to 32 bits by saturation: 3,000,000,000 is reported as 2,147,483,647.
    const int32_t spent = SaturatedAdd(0, price);
    if (hint == ResourceItem::Letter) {
        Backends().analytics->LogSpentCoinsOnLetterBonus(spent);
    } else {
        Backends().analytics->LogSpentCoinsOnWordBonus(spent);
    }
}

void DataManager::Buy1LetterBonus() {
    BuyHints(ResourceItem::Letter, SMALL_PACK, "letter_bonus_price");
}
void DataManager::Buy2LetterBonus() {
    BuyHints(ResourceItem::Letter, MEDIUM_PACK, "letter_bonus_price");
}
// The 3 in the name is the pack's rank, not its size: this adds 9 hints.
void DataManager::Buy3LetterBonus() {
    BuyHints(ResourceItem::Letter, LARGE_PACK, "letter_bonus_price");
}
void DataManager::Buy1WordBonus() {
    BuyHints(ResourceItem::Word, SMALL_PACK, "word_bonus_price");
}
void DataManager::Buy2WordBonus() {
    BuyHints(ResourceItem::Word, MEDIUM_PACK, "word_bonus_price");
}
void DataManager::Buy3WordBonus() {
    BuyHints(ResourceItem::Word, LARGE_PACK, "word_bonus_price");
}

void DataManager::RewardUserIfNeeded() {
    if (!UserWaitForGiftCoins()) {
        return;
    }
    const int32_t coinsBefore = Coins();
    const int32_t coinsAfter =
        SaturatedAdd(coinsBefore, Backends().remoteConfig->GetInt("rate_motivation_coins_number"));
    // The flag and the coins land together, so the reward is paid exactly once.
    const bool landed = Store().RunInTransaction([&] {
        Store().SetInt(PlayerDataKeys::USER_WAIT_FOR_GIFT_COINS, 0);
        StoreAmount(ResourceItem::Coin, coinsAfter);
    });
    // A refused transaction leaves the flag set, so the next call tries again. A reward of 0
    // clears the flag without an event.
    if (landed && coinsAfter != coinsBefore) {
        RaiseAmountChanged(ResourceItem::Coin);
    }
}

// Stores day and nextSequence as given; whether a gift is due is the caller's decision, made
// before the call.
bool DataManager::GiveDailyGift(int32_t day, int32_t nextSequence, int32_t coins) {
    const int32_t coinsBefore = Coins();
    const int32_t coinsAfter = SaturatedAdd(coinsBefore, coins);
    const bool landed = Store().RunInTransaction([&] {
        Store().SetInt(PlayerDataKeys::LAST_DAILY_REWARDED_DAY, day);
        Store().SetInt(PlayerDataKeys::DAILY_REWARDED_SEQUENCE, nextSequence);
        StoreAmount(ResourceItem::Coin, coinsAfter);
    });
    if (!landed) {
        Log::Error("The daily gift could not be stored; nothing was given");
        return false;
    }
    if (coinsAfter != coinsBefore) {
        RaiseAmountChanged(ResourceItem::Coin);
    }
    return true;
}

void DataManager::SetItemPendingDelivery(ResourceItem item, int32_t changeQuantity,
                                         std::string_view purpose) {
    const bool landed = Store().RunInTransaction([&] {
        // A quantity of 0 replaces an earlier debt with none, since DeliverAllPendingItems skips
        // 0.
        Store().SetInt(PlayerDataKeys::PendingDeliveryQuantity(item), changeQuantity);
        Store().SetString(PlayerDataKeys::PendingDeliveryPurpose(item), purpose);
    });
    if (!landed) {
        Log::Error("An owed delivery of " + ResourceItemName(item) + " could not be recorded");
    }
}

void DataManager::DeliverAllPendingItems() {
    // Each item has its own transaction, so one refused payment does not hold back the items after
    // it.
    for (const ResourceItem item : ALL_RESOURCE_ITEMS) {
        const std::string quantityKey = PlayerDataKeys::PendingDeliveryQuantity(item);
        const std::string purposeKey = PlayerDataKeys::PendingDeliveryPurpose(item);
        const int32_t quantity = Store().GetInt(quantityKey, 0);
        // An absent key and a stored 0 both mean nothing is owed; a negative quantity passes and
        // lowers the amount.
        if (quantity == 0) {
            continue;
        }
        const std::string purpose = Store().GetString(purposeKey);
        const int32_t before = *Amount(item);
        const int32_t after = SaturatedAdd(before, quantity);
        // Paying and forgetting the debt land together: a delivery is never paid twice nor lost.
        const bool landed = Store().RunInTransaction([&] {
            StoreAmount(item, after);
            Store().DeleteKey(quantityKey);
            Store().DeleteKey(purposeKey);
        });
        if (!landed) {
            Log::Error("An owed delivery of " + ResourceItemName(item) + " could not be paid; it stays owed");
            continue;
        }
        if (after != before) {
            RaiseAmountChanged(item);
        }
        // The quantity reported is what was owed, even when saturation let the amount grow by
        // less.
        Backends().analytics->LogResourceChange(item, quantity, after, purpose);
    }
}

void DataManager::ResetItemPendingDelivery(ResourceItem item) {
    Store().RunInTransaction([&] {
        Store().DeleteKey(PlayerDataKeys::PendingDeliveryQuantity(item));
        Store().DeleteKey(PlayerDataKeys::PendingDeliveryPurpose(item));
    });
}

void DataManager::ChangeQuantity(ResourceItem item, int32_t changeQuantity, std::string_view purpose) {
    int32_t newQuantity = 0;
    if (const std::optional<int32_t> before = Amount(item)) {
        WriteAmount(item, *before, SaturatedAdd(*before, changeQuantity));
        // Read back rather than computed, so the report shows what is stored: if the store refuses
        // 50 + 10, it says 50.
        newQuantity = *Amount(item);
    } else {
        Log::Error("This type of item is not handled");
    }
    Backends().analytics->LogResourceChange(item, changeQuantity, newQuantity, purpose);
}

}  // namespace glyphora

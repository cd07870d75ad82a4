/*
 * Checks how DataManager changes coins and hints: by purchase, by direct change, by owed delivery
 * and by the rating reward. Each change is followed along the same path, from the stored amounts
 * to the change events, which the fixture counts, and to the analytics report. Stored values that
 * belong together must change as one group, and a group the store refuses must leave no trace in
 * amounts, events or analytics. The expected numbers start from the fixture's balance of 100
 * coins, 3 letter hints and 2 word hints.
 */
#include "data/PlayerDataTestSupport.h"
#include "data/player/PlayerDataKeys.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

namespace glyphora::test {
namespace {

class DataManagerResourcesTest : public PlayerDataTest {
protected:
    DataManagerResourcesTest() {
        coinSubscription = DataManager::CoinsAmountChangedEvent.Subscribe([this] { ++coinEvents; });
        letterSubscription = DataManager::LetterAmountChangedEvent.Subscribe([this] { ++letterEvents; });
    }

    /// Runs `action` inside a store group that has already failed, as when the disk refuses a write:
    /// every write of the group, the action's included, is rolled back.
    void RunWithRefusingStore(const std::function<void()>& action) {
        const testing::LogCapture storeLog;  // the store's complaints are expected here
        store->RunInTransaction([&] {
            store->SetInt("", 1);  // an empty key is refused and fails the group
            action();
        });
    }

    int coinEvents = 0;
    int letterEvents = 0;
    // Declared after the counters that their handlers write to, so destruction in reverse order
    // takes the subscriptions first.
    Subscription coinSubscription;
    Subscription letterSubscription;
};

TEST_F(DataManagerResourcesTest, BuyingHintsAddsThemPaysTheRemotePriceTimesTheCountAndReportsTheSpend) {
    DataManager::SetCoins(2000);
    // SetCoins raises the event too, so the count restarts here to cover the purchases alone.
    coinEvents = 0;
    DataManager::Buy3LetterBonus();
    // The number in the method name is not the count of hints: Buy3 adds 9, Buy2 adds 3 and Buy1
    // adds 1. The price is per hint, 100 for a letter and 150 for a word, so this purchase costs
    // 900.
    EXPECT_EQ(DataManager::LetterBonusAmount(), 3 + 9);
    EXPECT_EQ(DataManager::Coins(), 2000 - 9 * 100);
    DataManager::Buy2WordBonus();
    EXPECT_EQ(DataManager::WordBonusAmount(), 2 + 3);
    EXPECT_EQ(DataManager::Coins(), 1100 - 3 * 150);
    DataManager::Buy1LetterBonus();
    DataManager::Buy1WordBonus();
    EXPECT_EQ(DataManager::Coins(), 650 - 100 - 150);
    EXPECT_EQ(coinEvents, 4);
    // Only the two letter purchases raise the letter event, while all four change the coins.
    EXPECT_EQ(letterEvents, 2);
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"spent on letters 900", "spent on words 450",
                                                         "spent on letters 100", "spent on words 150"}));
}

TEST_F(DataManagerResourcesTest, BuyingDoesNotCheckTheBalanceButNeverWrapsIt) {
    DataManager::Buy3WordBonus();
    // Nothing stops the purchase at 100 coins, so the balance goes to 100 - 1350 = -1250.
    EXPECT_EQ(DataManager::Coins(), 100 - 9 * 150);
    remote.ints["word_bonus_price"] = std::numeric_limits<int32_t>::max();
    DataManager::Buy3WordBonus();
    // Nine times the largest int32_t does not fit in 32 bits, so cost and balance must be computed
    // wider and clamped. The result stops at the minimum instead of wrapping round to a positive
    // balance.
    EXPECT_EQ(DataManager::Coins(), std::numeric_limits<int32_t>::min());
}

TEST_F(DataManagerResourcesTest, APurchaseTheStoreRefusesChangesNothingAndRaisesNothing) {
    // A purchase writes both the hint amount and the coins. Neither may stay without the other,
    // and the spend is reported only if both were stored.
    RunWithRefusingStore([] { DataManager::Buy3LetterBonus(); });
    EXPECT_EQ(DataManager::LetterBonusAmount(), 3);
    EXPECT_EQ(DataManager::Coins(), 100);
    EXPECT_EQ(coinEvents + letterEvents, 0);
    EXPECT_TRUE(analytics.calls.empty());
}

TEST_F(DataManagerResourcesTest, AnOwedDeliveryIsPaidOnceThenForgotten) {
    DataManager::SetItemPendingDelivery(ResourceItem::Coin, 50, "video_ads_reward");
    // The keys are spelled out because they are the stored format: an owing written before a
    // restart is found again only under the same names.
    EXPECT_EQ(store->GetInt("RI_Coin_PendingDeliveryQuantity"), 50);
    EXPECT_EQ(store->GetString("RI_Coin_PendingDeliveryPurpose"), "video_ads_reward");

    DataManager::DeliverAllPendingItems();
    EXPECT_EQ(DataManager::Coins(), 150);
    EXPECT_EQ(coinEvents, 1);
    EXPECT_FALSE(store->HasKey("RI_Coin_PendingDeliveryQuantity"));
    EXPECT_FALSE(store->HasKey("RI_Coin_PendingDeliveryPurpose"));

    // The payment removed both keys, so a second call finds nothing owed and the balance stays at
    // 150.
    DataManager::DeliverAllPendingItems();
    EXPECT_EQ(DataManager::Coins(), 150);
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"resource Coin 50 -> 150 for video_ads_reward"}));
}

TEST_F(DataManagerResourcesTest, DeliveriesAreSettledInItemOrderAndALaterOwingReplacesAnEarlierOne) {
    // Each item has a single slot, so the second owing overwrites the first instead of adding to
    // it: 2 + 2 = 4 word hints, not 5.
    DataManager::SetItemPendingDelivery(ResourceItem::Word, 1, "first");
    DataManager::SetItemPendingDelivery(ResourceItem::Word, 2, "second");
    // A negative quantity is delivered like any other and takes a hint away: 3 - 1 = 2.
    DataManager::SetItemPendingDelivery(ResourceItem::Letter, -1, "taken back");
    DataManager::SetItemPendingDelivery(ResourceItem::Coin, 10, "gift");
    DataManager::DeliverAllPendingItems();
    // The owings were recorded as Word, Letter, Coin but are paid as Coin, Letter, Word: the order
    // of the items decides, not the order of recording.
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"resource Coin 10 -> 110 for gift",
                                                         "resource Letter -1 -> 2 for taken back",
                                                         "resource Word 2 -> 4 for second"}));
}

TEST_F(DataManagerResourcesTest, AResetDeliveryIsNeverPaid) {
    DataManager::SetItemPendingDelivery(ResourceItem::Letter, 5, "video");
    DataManager::ResetItemPendingDelivery(ResourceItem::Letter);
    DataManager::DeliverAllPendingItems();
    EXPECT_EQ(DataManager::LetterBonusAmount(), 3);
    EXPECT_FALSE(store->HasKey("RI_Letter_PendingDeliveryPurpose"));
    EXPECT_TRUE(analytics.calls.empty());
}

TEST_F(DataManagerResourcesTest, ADeliveryTheStoreRefusesStaysOwedWithoutEventOrReport) {
    DataManager::SetItemPendingDelivery(ResourceItem::Coin, 50, "video");
    // Payment and removal of the owing share one group, so the rollback restores the owing
    // together with the balance.
    RunWithRefusingStore([] { DataManager::DeliverAllPendingItems(); });
    EXPECT_EQ(DataManager::Coins(), 100);
    EXPECT_EQ(coinEvents, 0);
    EXPECT_TRUE(analytics.calls.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "stays owed"));
    // Paid at the next chance.
    DataManager::DeliverAllPendingItems();
    EXPECT_EQ(DataManager::Coins(), 150);
}

TEST_F(DataManagerResourcesTest, AnOwingTheStoreRefusesLeavesNeitherHalfBehind) {
    // Quantity and purpose are two keys written as one group; a quantity without its purpose could
    // not be reported properly when paid.
    RunWithRefusingStore([] { DataManager::SetItemPendingDelivery(ResourceItem::Word, 3, "video"); });
    EXPECT_FALSE(store->HasKey("RI_Word_PendingDeliveryQuantity"));
    EXPECT_FALSE(store->HasKey("RI_Word_PendingDeliveryPurpose"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be recorded"));
}

TEST_F(DataManagerResourcesTest, ChangeQuantityAddsToTheItemsAmountAndReportsTheAmountAfter) {
    // Applies the change at once, without passing through the owed slots. The quantity is signed:
    // 3 + 2 = 5 letters, 100 - 30 = 70 coins.
    DataManager::ChangeQuantity(ResourceItem::Letter, 2, "buy_from_riv_300");
    DataManager::ChangeQuantity(ResourceItem::Coin, -30, "buy_Letter");
    EXPECT_EQ(DataManager::LetterBonusAmount(), 5);
    EXPECT_EQ(DataManager::Coins(), 70);
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"resource Letter 2 -> 5 for buy_from_riv_300",
                                                         "resource Coin -30 -> 70 for buy_Letter"}));
}

TEST_F(DataManagerResourcesTest, AnUnhandledItemChangesNothingButIsStillReported) {
    // The value 7 has no case of its own, so the report carries the bare number as the item's name
    // and 0 as the amount after.
    DataManager::ChangeQuantity(static_cast<ResourceItem>(7), 4, "mystery");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "This type of item is not handled"));
    EXPECT_EQ(DataManager::Coins(), 100);
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"resource 7 4 -> 0 for mystery"}));
}

TEST_F(DataManagerResourcesTest, TheRatingRewardIsPaidOnlyOnceAndOnlyWhenOwed) {
    DataManager::RewardUserIfNeeded();
    EXPECT_EQ(DataManager::Coins(), 100);
    DataManager::SetUserWaitForGiftCoins(true);
    DataManager::RewardUserIfNeeded();
    // The first payment cleared the waiting flag, so this call adds nothing: 100 + 30 = 130 with a
    // single event.
    DataManager::RewardUserIfNeeded();
    EXPECT_EQ(DataManager::Coins(), 130);
    EXPECT_FALSE(DataManager::UserWaitForGiftCoins());
    EXPECT_EQ(coinEvents, 1);
}

}  // namespace
}  // namespace glyphora::test

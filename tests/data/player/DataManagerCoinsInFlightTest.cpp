#include "data/PlayerDataTestSupport.h"
#include "data/player/PlayerDataKeys.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

namespace glyphora::test {
namespace {

/// The player's data in a store file. A second store opened on the file sees only what has landed:
/// what a game started after a kill at that moment would find.
class CoinsInFlightTest : public PlayerDataTest {
protected:
    CoinsInFlightTest() { Start(); }

    void Start() {
        DataManager::Configure({*file, clock, remote, analytics, crashes, APP_VERSION});
        DataManager::Init();
    }
    /// The game stops and starts again on its file.
    void Restart() {
        file.reset();
        file = PreferenceStore::OpenFile(path);
        Start();
    }
    /// The store a game started after a kill at this moment would open.
    std::unique_ptr<PreferenceStore> OpenAfterKill() const {
        auto seen = PreferenceStore::OpenFile(testing::CopyAsKilled(path, folder.Path() / "killed"));
        EXPECT_FALSE(seen->Path().empty());  // a file, not a fallback in memory
        return seen;
    }
    int32_t OwedCoins() const {
        return file->GetInt(PlayerDataKeys::PendingDeliveryQuantity(ResourceItem::Coin), 0);
    }

    testing::TemporaryFolder folder;
    std::filesystem::path path = folder.Path() / "preferences.sqlite";
    std::unique_ptr<PreferenceStore> file = PreferenceStore::OpenFile(path);
};

TEST_F(CoinsInFlightTest, LandedCoinsMoveToTheBalanceAndTheNextStartPaysWhatAStopLeftInFlight) {
    int coinEvents = 0;
    const Subscription counted = DataManager::CoinsAmountChangedEvent.Subscribe([&] { ++coinEvents; });
    ASSERT_TRUE(DataManager::AddCoinsInFlight(5));
    EXPECT_EQ(DataManager::Coins(), 100);
    EXPECT_EQ(DataManager::LandCoinsInFlight(1), 1);
    EXPECT_EQ(DataManager::LandCoinsInFlight(1), 1);
    EXPECT_EQ(DataManager::Coins(), 102);
    EXPECT_EQ(DataManager::CoinsInFlight(), 3);
    EXPECT_EQ(coinEvents, 2);

    Restart();
    EXPECT_EQ(DataManager::Coins(), 105);
    EXPECT_EQ(DataManager::CoinsInFlight(), 0);
    // The coins of the stopped run that still "land" were paid already.
    EXPECT_EQ(DataManager::LandCoinsInFlight(1), 0);
    Restart();
    EXPECT_EQ(DataManager::Coins(), 105);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not paid again"));
}

TEST_F(CoinsInFlightTest, ALandingTheStoreRefusesStaysInFlight) {
    DataManager::AddCoinsInFlight(4);
    {
        const testing::LogCapture storeLog;
        file->RunInTransaction([&] {
            file->SetInt("", 1);  // a refused write fails the group
            EXPECT_EQ(DataManager::LandCoinsInFlight(4), 0);
        });
    }
    EXPECT_EQ(DataManager::Coins(), 100);
    EXPECT_EQ(DataManager::CoinsInFlight(), 4);
    EXPECT_EQ(DataManager::LandCoinsInFlight(4), 4);
    EXPECT_EQ(DataManager::Coins(), 104);
}

TEST_F(CoinsInFlightTest, OwedVideoCoinsTakeOffWithTheOwingsRemovalAndANewOwingLeavesThemAlone) {
    DataManager::SetItemPendingDelivery(ResourceItem::Coin, 80, "reward_button");
    EXPECT_EQ(DataManager::SendPendingCoinsIntoFlight(), 80);
    EXPECT_EQ(OwedCoins(), 0);
    EXPECT_FALSE(file->HasKey(PlayerDataKeys::PendingDeliveryPurpose(ResourceItem::Coin)));
    EXPECT_EQ(DataManager::CoinsInFlight(), 80);
    EXPECT_EQ(DataManager::Coins(), 100);
    EXPECT_EQ(analytics.calls.back(), "resource Coin 80 -> 180 for reward_button");

    // The shop's video owes its coins in the one slot while the first reward still flies.
    DataManager::SetItemPendingDelivery(ResourceItem::Coin, 30, "video_ads_reward");
    EXPECT_EQ(DataManager::LandCoinsInFlight(11), 11);
    Restart();
    DataManager::DeliverAllPendingItems();
    EXPECT_EQ(DataManager::Coins(), 100 + 80 + 30);
    EXPECT_EQ(DataManager::CoinsInFlight(), 0);
    EXPECT_EQ(OwedCoins(), 0);
    // Nothing owed: nothing takes off.
    EXPECT_EQ(DataManager::SendPendingCoinsIntoFlight(), 0);
}

TEST_F(CoinsInFlightTest, AKillBetweenTwoDeliveriesFindsTheFirstPaidAndForgottenAndTheSecondStillOwed) {
    DataManager::SetItemPendingDelivery(ResourceItem::Coin, 50, "video");
    DataManager::SetItemPendingDelivery(ResourceItem::Letter, 2, "video");
    // The coin delivery's event comes after it landed and before the letters are paid.
    std::unique_ptr<PreferenceStore> afterKill;
    {
        const Subscription between =
            DataManager::CoinsAmountChangedEvent.Subscribe([&] { afterKill = OpenAfterKill(); });
        DataManager::DeliverAllPendingItems();
    }
    ASSERT_NE(afterKill, nullptr);
    EXPECT_EQ(afterKill->GetInt(PlayerDataKeys::COINS), 150);
    EXPECT_FALSE(afterKill->HasKey(PlayerDataKeys::PendingDeliveryQuantity(ResourceItem::Coin)));
    EXPECT_FALSE(afterKill->HasKey(PlayerDataKeys::PendingDeliveryPurpose(ResourceItem::Coin)));
    EXPECT_EQ(afterKill->GetInt(PlayerDataKeys::LETTER_BONUS_AMOUNT, 3), 3);
    EXPECT_EQ(afterKill->GetInt(PlayerDataKeys::PendingDeliveryQuantity(ResourceItem::Letter)), 2);

    // The game that starts on what the kill left pays the letters once and the coins not again.
    file = std::move(afterKill);
    Start();
    DataManager::DeliverAllPendingItems();
    EXPECT_EQ(DataManager::Coins(), 150);
    EXPECT_EQ(DataManager::LetterBonusAmount(), 5);
}

}  // namespace
}  // namespace glyphora::test

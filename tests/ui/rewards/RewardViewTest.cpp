/*
 * Follows the coins of a rewarded video from the button press to the counter. A press records the
 * coins as owed in the store, the reward notice turns them into coins in flight, and each landing
 * moves a part into the balance, so the tests check that the parts always add up. Time is counted
 * in frames, and the scripted ads decide whether a video may be shown and when its notices arrive.
 * Other cases cover the button's delay, duration and interval, and a restart while coins are still
 * in the air.
 */
#include "ui/rewards/RewardView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/DataManager.h"
#include "data/player/PlayerDataKeys.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/node/Node.h"
#include "engine/ui/Label.h"
#include "platform/store/PreferenceStore.h"
#include "ui/popups/PopupLayout.h"
#include "ui/rewards/Coins.h"
#include "ui/rewards/FlyingCoins.h"
#include "ui/rewards/RewardedVideoButton.h"
#include "ui/rewards/RewardsTestSupport.h"

namespace glyphora {
namespace {

TEST(FlyingCoinsTest, AtMostSevenCoinsCarryTheRewardExactly) {
    struct Case {
        int32_t coins;
        std::vector<int32_t> values;
    };
    // The reward is divided by seven and the remainder goes one by one to the last coins: 80 = 7 *
    // 11 + 3, so four carry 11 and three carry 12. Below seven there are fewer coins, each worth
    // 1, so that none flies empty; zero or a negative reward gives no coins.
    const Case cases[] = {{80, {11, 11, 11, 11, 12, 12, 12}},
                          {100, {14, 14, 14, 14, 14, 15, 15}},
                          {7, {1, 1, 1, 1, 1, 1, 1}},
                          {3, {1, 1, 1}},
                          {0, {}},
                          {-5, {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(FlyingCoinValues(c.coins), c.values) << c.coins;
    }
}

class RewardViewTest : public test::RewardsTest {
protected:
    // Frames that make up one second of engine time; the tests multiply their waits by it.
    static constexpr int SECOND = 60;

    // Reads the store directly, so it sees what a restart would find. Coins in flight are not part
    // of this amount.
    int32_t OwedCoins() const {
        return store->GetInt(PlayerDataKeys::PendingDeliveryQuantity(ResourceItem::Coin), 0);
    }
    // Counts direct children of the screen by name, so a coin must be parented to the screen and
    // removed from it after landing for the counts of 7 and 0 to hold.
    int FlyingCoinsAlive() const {
        int alive = 0;
        for (std::size_t i = 0; i < screen.ChildCount(); ++i) {
            alive += screen.Child(i).Name() == "FlyingCoin" ? 1 : 0;
        }
        return alive;
    }

    AnimationSystem animation{engine};
    Node& screen = world.CreateNode("Screen");
    RewardView& view =
        RewardView::Build(PinnedNode(screen, "RewardView", {1, 1}, {-20, -20}, {}), "reward_button");
    Coins& counter = AddText(PinnedNode(screen, "Coins", {0, 0}, {20, 20}, {120, 40}), "", Font{}, Color{})
                         .GetNode()
                         .AddBehaviour<Coins>();
};

TEST_F(RewardViewTest, TheButtonAppearsAfterItsDelayForItsDurationWithACountdown) {
    view.ShowDelayed(20, 45, 120, 80);
    // The arguments above are a delay of 20 s, a showing of 45 s, an interval of 120 s and 80
    // coins. This stops one frame short of the delay, and the next two frames step over it.
    engine.RunFrames(20 * SECOND - 1);
    EXPECT_FALSE(view.showed);
    EXPECT_EQ(view.State(), RewardView::STATE_IDLE_INVISIBLE);
    engine.RunFrames(2);
    EXPECT_TRUE(view.showed);
    EXPECT_EQ(view.State(), RewardView::STATE_SHOW);
    // Shown in the 20th second, counted from its whole second: 44 and a fraction remain.
    EXPECT_EQ(view.remainingTimeText->text, "0:44");
    engine.RunFrames(40 * SECOND);
    EXPECT_EQ(view.remainingTimeText->text, "0:04");
    engine.RunFrames(5 * SECOND);
    EXPECT_FALSE(view.showed);
    EXPECT_EQ(view.State(), RewardView::STATE_HIDE);
    // The next showing comes "reward_button_interval" (120 s) after the first, when a video may be shown.
    ads.canShow = false;
    // 20 + 40 + 5 + 75 = 140 s have passed, which is 120 s after the first showing. The next one
    // is due, but no video may be shown.
    engine.RunFrames(75 * SECOND);
    EXPECT_FALSE(view.showed);
    ads.canShow = true;
    engine.RunFrames(120 * SECOND);
    EXPECT_TRUE(view.showed);
    view.ResetAndHide();
    EXPECT_FALSE(view.showed);
}

TEST_F(RewardViewTest, AWatchedVideoPaysEightyCoinsThatFlyToTheCounter) {
    view.ShowDelayed(0, 45, 120, 80);
    engine.RunFrames(2);
    ASSERT_TRUE(view.showed);
    const int32_t start = DataManager::Coins();
    view.OnClick();
    EXPECT_FALSE(view.showed);
    // The debt is written at the press, before the video has ended, so a stop during the video
    // cannot lose it.
    EXPECT_EQ(OwedCoins(), 80);
    EXPECT_EQ(store->GetString(PlayerDataKeys::PendingDeliveryPurpose(ResourceItem::Coin)), "reward_button");
    EXPECT_EQ(ads.shown, std::vector<std::string>{"reward_button"});
    ads.rewardReceived.Raise();
    // Owed no more but in the air, landing on the counter coin by coin.
    EXPECT_EQ(OwedCoins(), 0);
    EXPECT_EQ(DataManager::CoinsInFlight(), 80);
    EXPECT_EQ(DataManager::Coins(), start);
    EXPECT_EQ(FlyingCoinsAlive(), 7);
    std::vector<int32_t> balances{start};
    for (int frame = 0; frame < 2 * SECOND; ++frame) {
        engine.RunFrame();
        // Checked on every frame: a coin leaves the flight and enters the balance in one step, so
        // the sum is neither short nor doubled in between.
        EXPECT_EQ(DataManager::Coins() + DataManager::CoinsInFlight(), start + 80) << frame;
        if (balances.back() != DataManager::Coins()) {
            balances.push_back(DataManager::Coins());
        }
    }
    // The last coin leaves first.
    EXPECT_EQ(balances, (std::vector<int32_t>{start, start + 12, start + 24, start + 36, start + 47,
                                              start + 58, start + 69, start + 80}));
    EXPECT_EQ(counter.text->text, std::to_string(start + 80));
    EXPECT_EQ(FlyingCoinsAlive(), 0);

    // An interrupted video owes nothing afterwards.
    view.ShowDelayed(0, 45, 0, 80);
    // The interval is 0 this time, because the press about two seconds ago would otherwise hold
    // the button back for 120 s.
    engine.RunFrames(2);
    view.OnClick();
    ads.rewardedInterrupted.Raise();
    EXPECT_EQ(OwedCoins(), 0);
    EXPECT_EQ(DataManager::Coins(), start + 80);
}

TEST_F(RewardViewTest, AStopDuringTheFlightPaysTheRestAtTheNextStartAndNothingTwice) {
    view.ShowDelayed(0, 45, 120, 80);
    engine.RunFrames(2);
    const int32_t start = DataManager::Coins();
    view.OnClick();
    ads.rewardReceived.Raise();
    // Runs until the first coin lands, giving up after two seconds.
    for (int frame = 0; frame < 2 * SECOND && DataManager::Coins() == start; ++frame) {
        engine.RunFrame();
    }
    ASSERT_EQ(DataManager::Coins(), start + 12);
    // The next start on the same store, before the main screen delivers what is owed.
    DataManager::Configure({*store, clock, remoteReader, playerAnalytics, playerCrashes, "1.6.0"});
    DataManager::Init();
    // One coin of 12 has landed, so the 68 still in the air are paid here.
    DataManager::DeliverAllPendingItems();
    EXPECT_EQ(DataManager::Coins(), start + 80);
    // Gives the coins of the interrupted flight time to land; their 68 must not be added a second
    // time.
    engine.RunFrames(2 * SECOND);
    EXPECT_EQ(DataManager::Coins(), start + 80);
}

TEST_F(RewardViewTest, AShowingSoonAfterAPressWaitsForTheInterval) {
    view.ShowDelayed(0, 45, 120, 80);
    engine.RunFrames(2);
    view.OnClick();
    ads.rewardReceived.Raise();
    engine.RunFrames(30 * SECOND);
    // The next level asks for the button after 20 s, but the press was only 30 s ago.
    view.ShowDelayed(20, 45, 120, 80);
    // 30 + 89 = 119 s since the press, just inside the 120 s interval although the 20 s delay is
    // long over. Two more seconds pass the limit.
    engine.RunFrames(89 * SECOND);
    EXPECT_FALSE(view.showed);
    engine.RunFrames(2 * SECOND);
    EXPECT_TRUE(view.showed);
}

TEST_F(RewardViewTest, APressWithoutAVideoDoesNothing) {
    view.ShowDelayed(0, 45, 120, 80);
    engine.RunFrames(2);
    ads.canShow = false;
    view.OnClick();
    // A refused press leaves the button in place, and no debt is recorded that a later start would
    // pay out.
    EXPECT_TRUE(view.showed);
    EXPECT_EQ(OwedCoins(), 0);
    EXPECT_TRUE(ads.shown.empty());
}

}  // namespace
}  // namespace glyphora

/*
 * Checks the two ways to earn coins in the shop, watching a video and rating the game, along with
 * the conditions under which each is offered. A click on the video item records the coins as owed,
 * and the ad notices that follow either pay that debt or cancel it. The rating marks the player as
 * having rated at once and pays a second later. Remote values, days played and the scripted ads
 * are set before the shop is opened or between frames, and the tests run frames to let the shop
 * react.
 */
#include "ui/rewards/ShopDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "data/player/DataManager.h"
#include "data/player/PlayerDataKeys.h"
#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "platform/store/PreferenceStore.h"
#include "ui/rewards/RewardedVideoButton.h"
#include "ui/rewards/RewardsTestSupport.h"

namespace glyphora {
namespace {

class ShopDialogTest : public test::RewardsTest {
protected:
    // Runs the show frames before returning, so the tests work with a shop that has finished
    // opening.
    ShopDialog& Open() {
        ShopDialog* shop = ShopDialog::Show();
        EXPECT_NE(shop, nullptr);
        engine.RunFrames(SHOW_FRAMES);
        return *shop;
    }
    // Reads the debt from the store and answers 0 when none is recorded.
    int32_t OwedCoins() const {
        return store->GetInt(PlayerDataKeys::PendingDeliveryQuantity(ResourceItem::Coin), 0);
    }
};

TEST_F(ShopDialogTest, TheItemsCarryTheirRemoteCoinsAndTheVideoItemFollowsTheAds) {
    // Set before opening, so the shop starts without its video item and the later notice has
    // something to change.
    ads.canShow = false;
    ShopDialog& shop = Open();
    EXPECT_EQ(shop.rewardedVideoTitle->text, "60 coins for a video");
    EXPECT_EQ(shop.rateTitle->text, "30 coins for a rating");
    EXPECT_FALSE(shop.rewarderVideoObject->IsActiveSelf());
    // A video that finished loading shows the item after the end of that frame.
    ads.canShow = true;
    ads.rewardedLoaded.Raise();
    EXPECT_FALSE(shop.rewarderVideoObject->IsActiveSelf());
    // Measured before the frame runs, while the panel still has its height without the video item.
    const float closedUp = shop.GetNode().Find("Panel")->Transform().sizeDelta.y;
    engine.RunFrames(1);
    EXPECT_TRUE(shop.rewarderVideoObject->IsActiveSelf());
    // The panel grows by the offer it now shows.
    EXPECT_GT(shop.GetNode().Find("Panel")->Transform().sizeDelta.y, closedUp + 80);
    // `canShow` stays true; the ads now refuse this one placement. The hidden notice makes the
    // shop ask again, and the item goes away after the next frame.
    ads.disabledPlacement = "shop_coins";
    ads.rewardedHidden.Raise();
    engine.RunFrames(1);
    EXPECT_FALSE(shop.rewarderVideoObject->IsActiveSelf());
    // A closed shop stops listening.
    shop.CloseClick();
    engine.RunFrames(HIDE_FRAMES);
    // The placement may be shown again, so an item that stays hidden can only mean the notice went
    // unheard.
    ads.disabledPlacement.clear();
    ads.rewardedLoaded.Raise();
    engine.RunFrames(1);
    EXPECT_FALSE(shop.rewarderVideoObject->IsActiveSelf());
}

TEST_F(ShopDialogTest, AWatchedVideoPaysTheOwedCoinsAndAnInterruptedOneForgetsThem) {
    ShopDialog& shop = Open();
    const int32_t start = DataManager::Coins();
    shop.OnRewardedVideoClicked();
    EXPECT_EQ(OwedCoins(), 60);
    EXPECT_EQ(ads.shown, std::vector<std::string>{"shop_coins"});
    ads.rewardedHidden.Raise();
    // The notice that the video closed can come before the reward, so the debt has to outlive the
    // closing for a while.
    ads.rewardReceived.Raise();  // within the second after the close
    EXPECT_EQ(DataManager::Coins(), start + 60);
    EXPECT_EQ(OwedCoins(), 0);
    // Two seconds take the shop past the end of that wait, which must neither pay again nor take
    // the coins back.
    engine.RunFrames(120);
    EXPECT_EQ(DataManager::Coins(), start + 60);

    shop.OnRewardedVideoClicked();
    ads.rewardedHidden.Raise();
    // 59 frames stay just inside the second and the debt still stands; two more end it and the 60
    // coins are forgotten.
    engine.RunFrames(59);
    EXPECT_EQ(OwedCoins(), 60);
    engine.RunFrames(2);
    EXPECT_EQ(OwedCoins(), 0);
    // A reward after that second is ignored.
    ads.rewardReceived.Raise();
    EXPECT_EQ(DataManager::Coins(), start + 60);

    // A display failure interrupts at once; an interstitial's reward notice afterwards pays nothing.
    shop.OnRewardedVideoClicked();
    ads.rewardedInterrupted.Raise();
    EXPECT_EQ(OwedCoins(), 0);
    ads.rewardReceived.Raise();
    EXPECT_EQ(DataManager::Coins(), start + 60);
}

TEST_F(ShopDialogTest, TheOwedCoinsOfAVideoSurviveAStopDuringIt) {
    ShopDialog& shop = Open();
    shop.OnRewardedVideoClicked();
    // Taken after the click: the 60 coins are owed but not yet in the balance, so the delivery
    // accounts for the whole difference.
    const int32_t start = DataManager::Coins();
    // The next start of the game settles what is owed, as the main screen does when it shows.
    DataManager::DeliverAllPendingItems();
    EXPECT_EQ(DataManager::Coins(), start + 60);
}

TEST_F(ShopDialogTest, TheRateItemShowsToPlayersWhoPlayOnAndHaveNotRated) {
    struct Case {
        const char* allowed;
        int32_t daysPlayed;
        bool rated;
        bool shown;
    };
    // The first row meets every condition. The others fail on one each: the remote switch is off,
    // 2 days played where 3 are enough, and a player who has already rated, whom even 5 days do
    // not bring back.
    const Case cases[] = {{"true", 3, false, true},
                          {"false", 3, false, false},
                          {"true", 2, false, false},
                          {"true", 5, true, false}};
    for (const Case& c : cases) {
        // The remote value and the player's data are in place before the shop opens, so each row
        // is judged by a fresh opening.
        ServeAndFetch(std::string(R"({"rate_motivation_allowed": )") + c.allowed + "}");
        DataManager::SetDaysPlayedSequence(c.daysPlayed);
        DataManager::SetUserRatedApp(c.rated);
        ShopDialog& shop = Open();
        EXPECT_EQ(shop.rateItemObject->IsActiveSelf(), c.shown)
            << c.allowed << " " << c.daysPlayed << " " << c.rated;
        shop.CloseClick();
        // Finishes closing the shop before the next row opens it again.
        engine.RunFrames(HIDE_FRAMES);
    }
}

TEST_F(ShopDialogTest, RatingOpensTheStoreAndPaysThirtyCoinsOnceASecondLater) {
    ServeAndFetch(R"({"rate_motivation_allowed": true, "google_play_url": "https://example.org/glyphora"})");
    DataManager::SetDaysPlayedSequence(4);
    ShopDialog& shop = Open();
    ASSERT_TRUE(shop.rateItemObject->IsActiveSelf());
    const int32_t start = DataManager::Coins();
    shop.OnRateItemClicked();
    // The rating is recorded at the click, ahead of the coins, which arrive about a second later.
    EXPECT_TRUE(DataManager::UserRatedApp());
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org/glyphora"});
    EXPECT_EQ(socialAnalytics.calls, std::vector<std::string>{"rated from shop"});
    // One frame short of a second the item is still there and nothing has been paid; after 61
    // frames the item is gone and 30 coins are added.
    engine.RunFrames(59);
    EXPECT_TRUE(shop.rateItemObject->IsActiveSelf());
    EXPECT_EQ(DataManager::Coins(), start);
    engine.RunFrames(2);
    EXPECT_FALSE(shop.rateItemObject->IsActiveSelf());
    EXPECT_EQ(DataManager::Coins(), start + 30);
    // Coming back from the store pays nothing more.
    DataManager::RewardUserIfNeeded();
    EXPECT_EQ(DataManager::Coins(), start + 30);
}

TEST_F(ShopDialogTest, TheVideoButtonIsPressableOnlyWhileAVideoMayBeShown) {
    ShopDialog& shop = Open();
    RewardedVideoButton& button = *shop.rewardedVideoButton;
    EXPECT_TRUE(button.button->interactable);
    ads.canShow = false;
    // Gives the button 31 frames to notice that videos are refused; the change is not expected on
    // the very next frame.
    engine.RunFrames(31);
    EXPECT_FALSE(button.button->interactable);
    // The two ad types use different placements: the interstitial one is the video's name with
    // "_int" added.
    EXPECT_EQ(button.GetPlacement(AdType::INTERSTITIAL), "shop_coins_int");
    EXPECT_EQ(button.GetPlacement(AdType::REWARDED_VIDEO), "shop_coins");
}

}  // namespace
}  // namespace glyphora

/*
 * Presses the daily gift button on chosen local dates and checks what the player is told and paid.
 * Each press sets the fixture's clock, clicks, reads the message dialog and closes it again, so a
 * test reads as a list of days with the texts expected for them. The stored last rewarded day
 * carries over from press to press, which makes the order of the presses part of each case.
 */
#include "ui/rewards/GiftButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/player/DataManager.h"
#include "data/time/DateHelper.h"
#include "engine/node/Node.h"
#include "engine/ui/Label.h"
#include "ui/popups/MessageDialog.h"
#include "ui/rewards/RewardsTestSupport.h"

namespace glyphora {
namespace {

class GiftButtonTest : public test::RewardsTest {
protected:
    /// Presses the gift on local day `day` of May 2024 at `hour`; answers the message's two texts.
    std::pair<std::string, std::string> PressOn(int day, int hour) {
        using namespace std::chrono;
        clock.SetLocalNow(local_days(year{2024} / May / day) + hours{hour});
        gift.OnClick();
        MessageDialog* message = MessageDialog::Instance();
        EXPECT_NE(message, nullptr);
        // The texts are taken before Ok() starts closing the message, so the returned pair does
        // not depend on the dialog.
        std::pair<std::string, std::string> texts{message->title->text, message->message->text};
        message->Ok();
        // Lets the hiding finish, so that the next press starts without this message on its way
        // out.
        engine.RunFrames(HIDE_FRAMES);
        return texts;
    }

    GiftButton& gift = world.CreateNode("Gift").AddBehaviour<GiftButton>();
};

const std::pair<std::string, std::string> GIFT_100{"Daily gift: 100 coins",
                                                   "Come back tomorrow to get 180 coins!"};
const std::pair<std::string, std::string> GIFT_180{"Daily gift: 180 coins",
                                                   "Come back tomorrow to get 300 coins!"};
// The sequence stops rising here: 300 today promises 300 tomorrow.
const std::pair<std::string, std::string> GIFT_300{"Daily gift: 300 coins",
                                                   "Come back tomorrow to get 300 coins!"};

std::pair<std::string, std::string> Already(int next) {
    return {"Already collected", "You have already collected today's gift. Come back tomorrow for " +
                                     std::to_string(next) + " coins!"};
}

TEST_F(GiftButtonTest, ConsecutiveDaysGiveTheSequenceAndAMissedDayStartsOver) {
    const int32_t start = DataManager::Coins();
    EXPECT_EQ(PressOn(10, 12), GIFT_100);
    EXPECT_EQ(PressOn(10, 23), Already(180));
    EXPECT_EQ(PressOn(11, 9), GIFT_180);
    // The day turns at 03:00: two o'clock is still the 11th.
    EXPECT_EQ(PressOn(12, 2), Already(300));
    EXPECT_EQ(PressOn(12, 3), GIFT_300);
    EXPECT_EQ(PressOn(13, 8), GIFT_300);
    // The 14th had no press, so the 15th pays 100 again instead of a further 300.
    EXPECT_EQ(PressOn(15, 8), GIFT_100);
    // Five paid presses make 980 coins; the two refused ones, at 23:00 on the 10th and 02:00 on
    // the 12th, add nothing and are absent from the analytics too.
    EXPECT_EQ(DataManager::Coins(), start + 100 + 180 + 300 + 300 + 100);
    EXPECT_EQ(rewardAnalytics.gifts, (std::vector<int32_t>{100, 180, 300, 300, 100}));
}

TEST_F(GiftButtonTest, AClockSetBackGivesNothing) {
    EXPECT_EQ(PressOn(12, 12), GIFT_100);
    const int32_t coins = DataManager::Coins();
    // The message names the gift after the next one.
    EXPECT_EQ(PressOn(11, 12), Already(300));
    EXPECT_EQ(DataManager::Coins(), coins);
    // The clock stands on the 11th while the stored day is still the 12th, hence the + 1: a
    // refused press does not move the stored day back.
    EXPECT_EQ(DataManager::LastDailyRewardedDay(), DateHelper::BorderedDayNumberFrom1970(clock) + 1);
}

}  // namespace
}  // namespace glyphora

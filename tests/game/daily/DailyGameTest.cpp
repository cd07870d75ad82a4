/*
 * Plays the daily game from its button to the leaderboard. A click passes the level gate and the
 * sign-in, a finished level goes from the timer through DailyGameManager to the score store, and
 * the rank read back reaches the panel after RequestUpdate or its periodic refresh. The tests move
 * real time and UTC by hand, so a time of 83.4 s can be followed from the clock's digits to the
 * stored 83,400 ms.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/player/DataManager.h"
#include "engine/node/Node.h"
#include "engine/ui/Label.h"
#include "game/daily/CompleteDailyGameDialog.h"
#include "game/daily/DailyGameTimer.h"
#include "game/daily/DailyGameView.h"
#include "game/daily/DailyTestSupport.h"
#include "game/daily/LeaderboardDialog.h"
#include "ui/popups/MessageDialog.h"

namespace glyphora {
namespace {

class DailyGameTest : public test::DailyTest {
protected:
    DailyGameView& AddPanel() {
        DailyGameView& view = DailyGameView::Build(world.CreateNode("DailyPanel"));
        engine.RunFrames(1);
        return view;
    }
    DailyGameTimer& AddTimer() { return DailyGameTimer::Build(world.CreateNode("Clock")); }
    // Reads the player's time for the current day from the store itself, past the manager and the
    // service. It is empty without an account or without an entry, and since the day comes from
    // the clock, moving UTC over the turn of the day makes an earlier time vanish from here.
    std::optional<int64_t> StoredTime() {
        const auto account = boards->LoadAccount();
        if (!account) {
            return std::nullopt;
        }
        const auto entry = boards->Entry(BOARD, LeaderboardStore::DayOf(clock.UtcNow()), account->playerId);
        return entry ? std::optional<int64_t>(entry->value) : std::nullopt;
    }
};

TEST_F(DailyGameTest, TheDailyGameOpensFromTheSixthSolvedLevel) {
    SignInNow();
    struct Case {
        int32_t solved;
        int started;
    };
    // Five and six solved levels lie on either side of the gate; ten shows that it stays open.
    for (const Case c : {Case{5, 0}, Case{6, 1}, Case{10, 1}}) {
        dailyGamesStarted = 0;
        SolveLevels(c.solved);
        ASSERT_EQ(PacksDataManager::LastAvailableGlobalLevelNumber(), c.solved);
        manager.OnPlayDailyGameClick();
        EXPECT_EQ(dailyGamesStarted, c.started) << c.solved;
        MessageDialog* message = MessageDialog::Instance();
        // The popup instance can outlive its closing, so a non-null pointer alone does not mean a
        // refusal in this round.
        const bool refused = message != nullptr && !message->IsNotVisible();
        EXPECT_EQ(refused, c.started == 0) << c.solved;
        if (refused) {
            EXPECT_EQ(message->title->text, "Not yet!");
            EXPECT_EQ(message->message->text, "Solve 6 levels to unlock the daily game.");
            message->Ok();
        }
        engine.RunFrames(HIDE_FRAMES);
    }
}

TEST_F(DailyGameTest, ASignedOutPlayerIsAskedFirstAndPlaysOnlyAfterAccepting) {
    SolveLevels(6);
    manager.OnPlayDailyGameClick();
    AnswerSignIn(false);
    EXPECT_EQ(dailyGamesStarted, 0);
    EXPECT_FALSE(SocialManager::IsAuthenticated());

    // The refusal is not remembered: the next click brings up the sign-in popup again.
    manager.OnPlayDailyGameClick();
    AnswerSignIn(true);
    EXPECT_EQ(dailyGamesStarted, 1);
    EXPECT_TRUE(SocialManager::IsAuthenticated());
    // The rank of the day is asked for right after.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SocialManager LoadCurrentDailyGameScore"));
}

TEST_F(DailyGameTest, ADailyLevelSolvedIsTimedPublishedAndRanked) {
    SignInNow();
    OtherPlayerTime("fast", 60'000);
    OtherPlayerTime("slow", 200'000);
    DailyGameView& panel = AddPanel();
    EXPECT_EQ(panel.message->text, "Solve today's puzzle as fast as you can!");

    DailyGameTimer& timer = AddTimer();
    timer.ShowAndStart();
    EXPECT_EQ(timer.number1->text + timer.number2->text + ":" + timer.number3->text + timer.number4->text,
              "00:00");
    // Nothing counts during the first second.
    engine.RunFrames(30);
    EXPECT_EQ(timer.SpentTime(), 0.0f);
    engine.RunFrames(30);  // the count starts in this frame, one second in
    // The RunFrames(1) below adds one FixedDelta of its own, so the two together make 83.4 s,
    // shown as 01:23 and stored as 83,400 ms.
    clock.AdvanceRealTime(83.4 - clock.FixedDelta());
    engine.RunFrames(1);
    EXPECT_NEAR(timer.SpentTime(), 83.4, 1e-3);
    EXPECT_EQ(timer.number1->text + timer.number2->text + timer.number3->text + timer.number4->text, "0123");

    DailyGameManager::FinishDailyLevel(timer);
    engine.RunFrames(SHOW_FRAMES);
    const float spent = timer.SpentTime();
    EXPECT_EQ(StoredTime(), 83'400);
    EXPECT_EQ(CompleteDailyGameDialog::Instance()->message->text, "Your time: 01:23");
    // The expected text is built from the timer's own float, because std::to_string prints six
    // decimals and 83.4 is not exact in a float.
    EXPECT_EQ(dailyAnalytics.calls,
              (std::vector<std::string>{"conv daily_game_finished", "complete " + std::to_string(spent)}));
    EXPECT_TRUE(DataManager::HasTodayScore());
    // The stopped clock holds its time.
    clock.AdvanceRealTime(10);
    engine.RunFrames(1);
    EXPECT_EQ(timer.SpentTime(), spent);
    // The rank reloaded after the publication reaches the panel when the main screen shows again.
    panel.RequestUpdate();
    EXPECT_EQ(panel.message->text, "Your rank today: 2");

    int closings = 0;
    const Subscription closed = CompleteDailyGameDialog::closed.Subscribe([&] { ++closings; });
    // The second press comes while the dialog is already closing and must not raise closed again.
    PressBack();
    PressBack();
    engine.RunFrames(HIDE_FRAMES);
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(CompleteDailyGameDialog::Instance()->IsNotVisible());
}

TEST_F(DailyGameTest, TheClockCountsAMinuteInThePausePopup) {
    DailyGameTimer& timer = AddTimer();
    timer.ShowAndStart();
    // Sixty frames for the first second, which does not count, and one more with the clock
    // running.
    engine.RunFrames(61);
    const float before = timer.SpentTime();
    clock.SetTimeScale(0);  // the pause popup stops game time, not the clock
    clock.AdvanceRealTime(60);
    engine.RunFrames(1);
    // The single frame adds a FixedDelta to the 60 s. The total stays under 61 s, hence the digits
    // 1, 0, 0.
    EXPECT_NEAR(timer.SpentTime() - before, 60.0 + clock.FixedDelta(), 1e-3);
    EXPECT_EQ(timer.number2->text + timer.number3->text + timer.number4->text, "100");
}

TEST_F(DailyGameTest, TheRankOfTheDayFallsBackToThePlaceholderAtSevenUtc) {
    SignInNow();
    OtherPlayerTime("fast", 50'000);
    DailyGameView& panel = AddPanel();
    SetUtc(11, 6, 30);
    OtherPlayerTime("fast", 50'000);
    manager.OnDailyGameOver(83'400);
    panel.RequestUpdate();
    EXPECT_EQ(panel.message->text, "Your rank today: 2");

    // The refresh every 20 s asks again; from 07:00 UTC the score of 06:30 is yesterday's.
    SetUtc(11, 7, 0);
    // 20 s at 60 frames a second and one frame more, so that the panel's refresh comes due without
    // a RequestUpdate.
    engine.RunFrames(20 * 60 + 1);
    EXPECT_EQ(panel.message->text, "Solve today's puzzle as fast as you can!");
    EXPECT_FALSE(DataManager::HasTodayScore());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SocialManager !DataManager.HasTodayScore()"));

    // The other player's 50 s belong to the day that ended at 07:00, so even 90 s ranks first now.
    manager.OnDailyGameOver(90'000);
    panel.RequestUpdate();
    EXPECT_EQ(panel.message->text, "Your rank today: 1");
}

TEST_F(DailyGameTest, ASignedOutPlayersTimeWaitsForTheSignIn) {
    DailyGameView& panel = AddPanel();
    manager.OnDailyGameOver(83'400);
    // A direct call of OnDailyGameOver logs the conversion alone; the "complete" line appears in
    // the run through FinishDailyLevel.
    EXPECT_EQ(dailyAnalytics.calls, std::vector<std::string>{"conv daily_game_finished"});
    EXPECT_EQ(StoredTime(), std::nullopt);
    AnswerSignIn(true);
    EXPECT_EQ(StoredTime(), 83'400);
    panel.RequestUpdate();
    EXPECT_EQ(panel.message->text, "Your rank today: 1");
}

TEST_F(DailyGameTest, ATimeIsDroppedWhenThePlayerRefusesToSignIn) {
    manager.OnDailyGameOver(70'000);
    AnswerSignIn(false);
    EXPECT_FALSE(SocialManager::IsAuthenticated());
    EXPECT_EQ(boards->LoadAccount(), std::nullopt);
    EXPECT_FALSE(DataManager::HasTodayScore());
    // Refusing drops the time without counting as a failed report.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Failed to report score"));
}

TEST_F(DailyGameTest, TheLeaderboardListsTodaysTimesWithThePlayersRow) {
    SignInNow();
    OtherPlayerTime("a", 50'000);
    OtherPlayerTime("b", 120'000);
    boards->SetPlayerName("a", "Mia");
    boards->SetPlayerName("b", "Leo");
    manager.OnDailyGameOver(83'400);
    manager.OnLeaderboardsClick();
    LeaderboardDialog* dialog = LeaderboardDialog::Instance();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> rows;
    for (const LeaderboardDialog::Row& row : dialog->rows) {
        // Unused rows stay in the list as inactive nodes, so they are skipped.
        if (row.node->IsActiveSelf()) {
            rows.push_back(row.rank->text + " " + row.name->text + " " + row.time->text);
        }
    }
    // Shortest time first: 50, 83.4 and 120 s. Fractions are cut, so 83.4 s reads 01:23, and the
    // player's own row says You in place of the account name.
    EXPECT_EQ(rows, (std::vector<std::string>{"1 Mia 00:50", "2 You 01:23", "3 Leo 02:00"}));
    EXPECT_EQ(dialog->footer->text, "Your rank today: 2");
    EXPECT_FALSE(dialog->empty->GetNode().IsActiveSelf());
}

}  // namespace
}  // namespace glyphora

/*
 * Checks how SocialManager reacts to different answers from a games service: a refused report,
 * missing or zero ranks, an error and a silent sign-in. SocialManagerTest puts a scripted service
 * in place of the fixture's local one. Its completions run inside the call itself, so results can
 * be read straight away without stepping frames for the service.
 */
#include "game/daily/SocialManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/player/DataManager.h"
#include "engine/ui/Label.h"
#include "game/daily/DailyGameView.h"
#include "game/daily/DailyTestSupport.h"

namespace glyphora {
namespace {

/// A games service whose answers the test sets: a signed-in player, the status of every call and the
/// player's entry.
class ScriptedGamesService final : public GamesService {
public:
    bool IsAuthenticated() const override { return signedIn; }
    // Once accepted, the sign-in sticks, so a later IsAuthenticated agrees with the answer given
    // here.
    void SignInSilently(SignInCompletion completion) override {
        calls.emplace_back("silent");
        signedIn = signedIn || acceptsSilently;
        completion(signedIn);
    }
    // Answers with the present state and does not change it; no popup is involved.
    void SignInInteractively(SignInCompletion completion) override {
        calls.emplace_back("interactive");
        completion(signedIn);
    }
    void ReportScore(std::string_view, int64_t milliseconds, StatusCompletion completion) override {
        calls.push_back("report " + std::to_string(milliseconds));
        completion(status);
    }
    // Hands over the entry whatever the status is, so a test can pair an error with a rank that
    // looks valid.
    void LoadPlayerScore(std::string_view leaderboardId, ScoreCompletion completion) override {
        calls.push_back("load " + std::string(leaderboardId));
        completion(status, entry);
    }
    // Not recorded in calls, unlike sign-ins, reports and rank loads.
    void LoadTopScores(std::string_view, int32_t, ScoresCompletion completion) override {
        completion(status, {});
    }

    bool signedIn = true;
    bool acceptsSilently = false;
    GamesServiceStatus status = GamesServiceStatus::Success;
    std::optional<LeaderboardScore> entry;
    std::vector<std::string> calls;
};

class SocialManagerTest : public test::DailyTest {
protected:
    // Runs after the DailyTest constructor, so it overrides the service configured there.
    SocialManagerTest() { SocialManager::Configure(scripted, std::string(BOARD)); }

    DailyGameView& AddPanel() {
        DailyGameView& view = DailyGameView::Build(world.CreateNode("DailyPanel"));
        engine.RunFrames(1);
        return view;
    }

    ScriptedGamesService scripted;
};

TEST_F(SocialManagerTest, ARefusedReportStoresNoPublicationAndReloadsNoRank) {
    scripted.status = GamesServiceStatus::InternalError;
    manager.OnDailyGameOver(83'400);
    // A rank reload would add a load line after the report.
    EXPECT_EQ(scripted.calls, std::vector<std::string>{"report 83400"});
    EXPECT_FALSE(DataManager::HasTodayScore());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Failed to report score"));
    EXPECT_EQ(dailyAnalytics.calls, std::vector<std::string>{"conv daily_game_finished"});
}

TEST_F(SocialManagerTest, OnlyARankFromOneShowsOnThePanel) {
    struct Case {
        GamesServiceStatus status;
        std::optional<LeaderboardScore> entry;
        const char* shown;
    };
    // The valid rank comes first, so each later case also has to clear a rank that is already
    // known.
    const Case cases[] = {
        {GamesServiceStatus::Success, LeaderboardScore{"me", "", 83'400, 1}, "Your rank today: 1"},
        {GamesServiceStatus::Success, LeaderboardScore{"me", "", 83'400, 0},
         "Solve today's puzzle as fast as you can!"},
        {GamesServiceStatus::Success, std::nullopt, "Solve today's puzzle as fast as you can!"},
        {GamesServiceStatus::InternalError, LeaderboardScore{"me", "", 83'400, 3},
         "Solve today's puzzle as fast as you can!"},
    };
    DailyGameView& panel = AddPanel();
    // Marks a score as published today; without that mark the panel would show the placeholder
    // whatever the service answers.
    DataManager::SaveScorePublishDate();
    for (const Case& c : cases) {
        scripted.status = c.status;
        scripted.entry = c.entry;
        manager.LoadCurrentScores();
        panel.RequestUpdate();
        EXPECT_EQ(panel.message->text, c.shown) << static_cast<int>(c.status);
    }
    // Even the last case, which fails, went as far as the request.
    EXPECT_EQ(scripted.calls.back(), "load " + std::string(BOARD));
}

TEST_F(SocialManagerTest, TheColdStartSignsInSilentlyAndLoadsTheRank) {
    scripted.signedIn = false;
    scripted.acceptsSilently = true;
    scripted.entry = LeaderboardScore{"me", "", 83'400, 4};
    DataManager::SaveScorePublishDate();
    SocialManager::InitSocial();
    // The rank is requested after the silent sign-in has succeeded, within the same InitSocial
    // call.
    EXPECT_EQ(scripted.calls, (std::vector<std::string>{"silent", "load " + std::string(BOARD)}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Startup play games auth success True"));
    EXPECT_EQ(manager.CurrentPlayerScore(), scripted.entry);
    // Signed in already: nothing more.
    SocialManager::InitSocial();
    EXPECT_EQ(scripted.calls.size(), 2u);
}

}  // namespace
}  // namespace glyphora

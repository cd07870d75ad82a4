#include "platform/games/LocalGamesService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/StoreTestSupport.h"

namespace glyphora {
namespace {

using namespace std::chrono;

constexpr std::string_view BOARD = "GlyphoraDaily00001";

class LocalGamesServiceTest : public ::testing::Test {
protected:
    LocalGamesServiceTest() { Open(); }

    void Open() {
        service.reset();
        service = std::make_unique<LocalGamesService>(
            LeaderboardStore::OpenFile(File()), [this] { return now; }, "Ann");
        service->SetSignInPrompt(
            [this](std::function<void(bool)> answer) { pendingAnswer = std::move(answer); });
    }
    std::filesystem::path File() const { return folder.Path() / LeaderboardStore::FILE_NAME; }
    void SetUtc(int day, int hour, int minute) {
        now = sys_days(year{2024} / May / day) + hours{hour} + minutes{minute};
    }

    std::optional<bool> SignIn(bool interactive, std::optional<bool> playerAccepts) {
        std::optional<bool> result;
        auto completion = [&result](bool signedIn) { result = signedIn; };
        interactive ? service->SignInInteractively(completion) : service->SignInSilently(completion);
        if (playerAccepts && pendingAnswer) {
            auto answer = std::move(pendingAnswer);
            pendingAnswer = nullptr;
            answer(*playerAccepts);
        }
        return result;
    }
    GamesServiceStatus Report(int64_t millis, std::string_view board = BOARD) {
        std::optional<GamesServiceStatus> status;
        service->ReportScore(board, millis, [&](GamesServiceStatus answer) { status = answer; });
        EXPECT_TRUE(status.has_value());
        return status.value_or(GamesServiceStatus::InternalError);
    }
    std::pair<GamesServiceStatus, std::optional<LeaderboardScore>> Mine() {
        std::pair<GamesServiceStatus, std::optional<LeaderboardScore>> result{
            GamesServiceStatus::InternalError, std::nullopt};
        service->LoadPlayerScore(BOARD,
                                 [&](GamesServiceStatus status, std::optional<LeaderboardScore> score) {
                                     result = {status, std::move(score)};
                                 });
        return result;
    }

    testing::TemporaryFolder folder;
    system_clock::time_point now = sys_days(year{2024} / May / 10) + hours{12};
    std::unique_ptr<LocalGamesService> service;
    std::function<void(bool)> pendingAnswer;
};

TEST_F(LocalGamesServiceTest, SilentSignInSucceedsOnlyOnceThePlayerAccepted) {
    EXPECT_EQ(SignIn(false, std::nullopt), false);
    // Cancelling the prompt keeps the player out, and the next silent sign-in too.
    EXPECT_EQ(SignIn(true, false), false);
    EXPECT_EQ(SignIn(false, std::nullopt), false);
    EXPECT_FALSE(service->IsAuthenticated());
    // The interactive sign-in waits for the answer.
    EXPECT_EQ(SignIn(true, std::nullopt), std::nullopt);
    EXPECT_FALSE(service->IsAuthenticated());
    std::exchange(pendingAnswer, nullptr)(true);
    EXPECT_TRUE(service->IsAuthenticated());

    Open();
    EXPECT_FALSE(service->IsAuthenticated());
    EXPECT_EQ(SignIn(false, std::nullopt), true);
    // A signed-in player is not asked again.
    EXPECT_EQ(SignIn(true, std::nullopt), true);
    EXPECT_FALSE(pendingAnswer);
}

TEST_F(LocalGamesServiceTest, CallsOfASignedOutPlayerOrWithBadDataAreRefused) {
    EXPECT_EQ(Report(83'400), GamesServiceStatus::NotAuthenticated);
    EXPECT_EQ(Mine().first, GamesServiceStatus::NotAuthenticated);
    SignIn(true, true);
    struct Case {
        int64_t millis;
        std::string board;
    };
    for (const Case& c : {Case{0, std::string(BOARD)}, Case{-5, std::string(BOARD)}, Case{100, ""},
                          Case{100, "daily board"}, Case{100, std::string(65, 'a')}}) {
        EXPECT_EQ(Report(c.millis, c.board), GamesServiceStatus::InvalidData) << c.millis << " " << c.board;
    }
    const auto [status, score] = Mine();
    EXPECT_EQ(status, GamesServiceStatus::Success);
    EXPECT_FALSE(score.has_value());
}

TEST_F(LocalGamesServiceTest, ScoresCountForTheLeaderboardDayThatEndsAtSevenUtc) {
    SignIn(true, true);
    SetUtc(11, 6, 30);
    EXPECT_EQ(Report(83'400), GamesServiceStatus::Success);
    const auto [status, score] = Mine();
    EXPECT_EQ(status, GamesServiceStatus::Success);
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(score->value, 83'400);
    EXPECT_EQ(score->rank, 1);
    EXPECT_EQ(score->playerName, "Ann");

    SetUtc(11, 7, 0);
    EXPECT_EQ(Mine().second, std::nullopt);
    std::vector<LeaderboardScore> top{{"x", "", 1, 1}};
    service->LoadTopScores(BOARD, 10, [&](GamesServiceStatus, std::vector<LeaderboardScore> scores) {
        top = std::move(scores);
    });
    EXPECT_TRUE(top.empty());
    EXPECT_EQ(Report(90'000), GamesServiceStatus::Success);
    EXPECT_EQ(Mine().second->value, 90'000);
}

}  // namespace
}  // namespace glyphora

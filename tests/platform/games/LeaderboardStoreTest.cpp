#include "platform/games/LeaderboardStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/store/StoreTestSupport.h"

namespace glyphora {
namespace {

using namespace std::chrono;

constexpr std::string_view BOARD = "GlyphoraDaily00001";

sys_seconds Utc(int day, int hour, int minute, int second = 0) {
    return sys_days(year{2024} / May / day) + hours{hour} + minutes{minute} + seconds{second};
}

TEST(LeaderboardStoreTest, TheDayStartsAtSevenUtc) {
    struct Case {
        sys_seconds moment;
        int64_t dayAfterTheFirst;
    };
    const int64_t first = LeaderboardStore::DayOf(Utc(10, 7, 0));
    const Case cases[] = {{Utc(10, 6, 59, 59), -1}, {Utc(10, 7, 0), 0}, {Utc(11, 0, 30), 0},
                          {Utc(11, 6, 59, 59), 0},  {Utc(11, 7, 0), 1}, {Utc(12, 23, 59), 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(LeaderboardStore::DayOf(c.moment) - first, c.dayAfterTheFirst);
    }
    // Before 1970 07:00 the days are negative, not truncated towards zero.
    EXPECT_EQ(LeaderboardStore::DayOf(sys_days(year{1970} / 1 / 1) + hours{6}), -1);
}

TEST(LeaderboardStoreTest, EachPlayerKeepsTheBestTimeOfTheDay) {
    const auto store = LeaderboardStore::OpenInMemory();
    EXPECT_TRUE(store->Report(BOARD, 100, "p1", 90'000));
    EXPECT_TRUE(store->Report(BOARD, 100, "p1", 80'000));
    EXPECT_FALSE(store->Report(BOARD, 100, "p1", 85'000));
    EXPECT_FALSE(store->Report(BOARD, 100, "p1", 80'000));
    EXPECT_EQ(store->Entry(BOARD, 100, "p1")->value, 80'000);
    // Another day and another leaderboard are apart.
    EXPECT_TRUE(store->Report(BOARD, 101, "p1", 95'000));
    EXPECT_TRUE(store->Report("Other", 100, "p1", 99'000));
    EXPECT_EQ(store->Entry(BOARD, 101, "p1")->value, 95'000);
    EXPECT_EQ(store->Entry(BOARD, 100, "p1")->value, 80'000);
    EXPECT_EQ(store->Entry(BOARD, 102, "p1"), std::nullopt);
}

TEST(LeaderboardStoreTest, LowerTimesRankFirstAndEqualTimesShareARank) {
    const auto store = LeaderboardStore::OpenInMemory();
    store->SetPlayerName("d", "Dana");
    const std::vector<std::pair<std::string, int64_t>> reports{
        {"c", 70'000}, {"a", 83'400}, {"d", 70'000}, {"b", 120'000}, {"e", 65'000}};
    for (const auto& [player, millis] : reports) {
        store->Report(BOARD, 7, player, millis);
    }
    store->Report(BOARD, 8, "z", 1'000);  // a faster time on another day ranks no one down

    const std::vector<LeaderboardScore> top = store->Top(BOARD, 7, 4);
    const std::vector<LeaderboardScore> expected{
        {"e", "", 65'000, 1}, {"c", "", 70'000, 2}, {"d", "Dana", 70'000, 2}, {"a", "", 83'400, 4}};
    EXPECT_EQ(top, expected);
    EXPECT_EQ(store->Entry(BOARD, 7, "d"), (LeaderboardScore{"d", "Dana", 70'000, 2}));
    EXPECT_EQ(store->Entry(BOARD, 7, "b")->rank, 5);
    EXPECT_EQ(store->Top(BOARD, 7, 100).size(), 5u);
    EXPECT_TRUE(store->Top(BOARD, 9, 10).empty());
}

TEST(LeaderboardStoreTest, AccountAndScoresSurviveReopening) {
    const testing::TemporaryFolder folder;
    const auto file = folder.Path() / LeaderboardStore::FILE_NAME;
    {
        const auto store = LeaderboardStore::OpenFile(file);
        EXPECT_EQ(store->LoadAccount(), std::nullopt);
        store->SaveAccount({"p1", "Ann", true});
        store->Report(BOARD, 3, "p1", 42'000);
    }
    const auto store = LeaderboardStore::OpenFile(file);
    const auto account = store->LoadAccount();
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->playerId, "p1");
    EXPECT_EQ(account->playerName, "Ann");
    EXPECT_TRUE(account->accepted);
    EXPECT_EQ(store->Entry(BOARD, 3, "p1"), (LeaderboardScore{"p1", "Ann", 42'000, 1}));
}

TEST(LeaderboardStoreTest, ADamagedFileIsMovedAsideAndAFreshOneStarts) {
    const testing::TemporaryFolder folder;
    const auto file = folder.Path() / LeaderboardStore::FILE_NAME;
    testing::WriteBytes(file, std::string(4096, 'x'));
    const testing::LogCapture log;
    const auto store = LeaderboardStore::OpenFile(file);
    EXPECT_TRUE(log.Has(PlatformLogLevel::Warning, "moved aside"));
    EXPECT_TRUE(store->Report(BOARD, 1, "p1", 5'000));
    std::size_t aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        aside += entry.path().filename().string().starts_with("games.sqlite.corrupt-") ? 1 : 0;
    }
    EXPECT_EQ(aside, 1u);
    EXPECT_EQ(LeaderboardStore::OpenFile(file)->Entry(BOARD, 1, "p1")->value, 5'000);
}

TEST(LeaderboardStoreTest, AnUnusableLocationKeepsTheSessionInMemory) {
    const testing::TemporaryFolder folder;
    // A folder where the file should be cannot be opened, nor moved aside as a damaged file.
    const auto file = folder.Path() / LeaderboardStore::FILE_NAME;
    std::filesystem::create_directory(file);
    const testing::LogCapture log;
    const auto store = LeaderboardStore::OpenFile(file);
    EXPECT_TRUE(log.Has(PlatformLogLevel::Error, "keeping this session in memory"));
    EXPECT_TRUE(store->Report(BOARD, 1, "p1", 5'000));
    EXPECT_EQ(store->Entry(BOARD, 1, "p1")->rank, 1);
}

}  // namespace
}  // namespace glyphora

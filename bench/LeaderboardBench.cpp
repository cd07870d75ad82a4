/*
 * Measures two queries on a file-backed leaderboard: one player's entry for a day, and the top ten
 * of that day. Both benchmarks fill a store in their own temporary folder before timing starts and
 * delete the folder afterwards. The queries ask for the middle one of the three filled days.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/games/LeaderboardStore.h"

namespace glyphora {
namespace {

constexpr std::string_view BOARD = "GlyphoraDaily00001";
constexpr int PLAYERS = 1000;
constexpr int DAYS = 3;
constexpr int SCORES = 10'000;
constexpr int64_t FIRST_DAY = 19'850;

// 10,000 reports of 1,000 players over three days, in a file as the game keeps it: most players
// report several times a day and keep their best.
std::unique_ptr<LeaderboardStore> FilledStore(const std::filesystem::path& file) {
    // The generator's seed is fixed, so both benchmarks and repeated runs get the same sequence of
    // draws. On average a player has 10,000 / (1,000 × 3), about 3.3, reports a day.
    auto store = LeaderboardStore::OpenFile(file);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> player(0, PLAYERS - 1);
    std::uniform_int_distribution<int> day(0, DAYS - 1);
    std::uniform_int_distribution<int64_t> millis(20'000, 900'000);
    for (int i = 0; i < SCORES; ++i) {
        store->Report(BOARD, FIRST_DAY + day(random), "player-" + std::to_string(player(random)),
                      millis(random));
    }
    return store;
}

void BM_LeaderboardRankOfTheDay(benchmark::State& state) {
    // The process id keeps two runs at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("glyphora-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the store before remove_all deletes the folder its file lies in.
        const auto store = FilledStore(folder / LeaderboardStore::FILE_NAME);
        int next = 0;
        for (auto _ : state) {
            const auto entry = store->Entry(BOARD, FIRST_DAY + 1, "player-" + std::to_string(next));
            benchmark::DoNotOptimize(entry);
            // 37 and 1,000 share no factor, so the steps reach all 1,000 players before repeating:
            // 0, 37, ... 999, then 36.
            next = (next + 37) % PLAYERS;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LeaderboardRankOfTheDay)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void BM_LeaderboardTopTen(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("glyphora-bench-top-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        const auto store = FilledStore(folder / LeaderboardStore::FILE_NAME);
        for (auto _ : state) {
            benchmark::DoNotOptimize(store->Top(BOARD, FIRST_DAY + 1, 10));
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LeaderboardTopTen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glyphora

// Row generation runs while a level opens, so a whole GenerateRows call must stay well under a frame.
#include "core/generation/Generator.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace glyphora {
namespace {

// args: board dimension, min word length, max word length, pack word length (0: none)
void BM_GenerateRows(benchmark::State& state) {
    const LevelDescriptor descriptor(
        static_cast<int32_t>(state.range(0)),
        WordSizeLimits(static_cast<int32_t>(state.range(1)), static_cast<int32_t>(state.range(2))), 1, 0);
    const auto packWordLength = static_cast<int32_t>(state.range(3));
    // A fixed cycle of seeds, so that repeated runs average over the same boards.
    constexpr int32_t SEED_CYCLE = 1024;
    int32_t seed = 0;
    int64_t fills = 0;
    int64_t failures = 0;
    for (auto _ : state) {
        SeededRandom random(seed);
        seed = (seed + 1) % SEED_CYCLE;
        GeneratedLevelAnalyticData record;
        auto rows = Generator::GenerateRows(descriptor, packWordLength, random, record);
        failures += rows ? 0 : 1;
        fills += record.generatorTries;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["fills_per_s"] =
        benchmark::Counter(static_cast<double>(fills), benchmark::Counter::kIsRate);
    state.counters["fills_per_call"] =
        benchmark::Counter(static_cast<double>(fills), benchmark::Counter::kAvgIterations);
    state.counters["failed_calls"] = benchmark::Counter(static_cast<double>(failures));
}

void GenerationBoards(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"dimen", "min", "max", "pack"});
    const int64_t boards[][3] = {{3, 3, 5},  {4, 3, 6},  {5, 3, 7},  {6, 3, 8},  {7, 3, 9},
                                 {8, 3, 10}, {8, 3, 12}, {9, 3, 12}, {10, 4, 12}};
    for (const auto& board : boards) {
        const int64_t packWord = board[0] == 10 ? 8 : 5;
        bench->Args({board[0], board[1], board[2], 0});
        bench->Args({board[0], board[1], board[2], packWord});
    }
    bench->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_GenerateRows)->Apply(GenerationBoards);

}  // namespace
}  // namespace glyphora

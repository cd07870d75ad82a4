#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/player/DataManager.h"
#include "data/ports/RemoteConfigReader.h"
#include "data/ports/SilentPorts.h"
#include "data/records/GeneratedLevelAnalyticData.h"
#include "data/records/PlayedLevelsDataManager.h"
#include "engine/time/ManualClock.h"
#include "platform/store/PreferenceStore.h"

namespace glyphora {
namespace {

class QuietPorts final : public SilentPorts, public RemoteConfigReader {
public:
    int32_t GetInt(std::string_view) const override { return 100; }
    float GetFloat(std::string_view) const override { return 0.5f; }
    std::string GetString(std::string_view) const override { return {}; }
};

// The player data on a store file in a fresh folder under the temporary folder ($TMPDIR: point it at a
// real disk to see the cost of a durable write there), removed afterwards; or on a store in memory, which
// leaves the cost of writing the text without the disk.
class ScratchPlayer {
public:
    explicit ScratchPlayer(bool onDisk = true) {
        if (onDisk) {
            std::string pattern = (std::filesystem::temp_directory_path() / "glyphora-bench-XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr) {
                std::abort();
            }
            folder = pattern;
            store = PreferenceStore::OpenFile(folder / "preferences.sqlite");
        } else {
            store = PreferenceStore::OpenInMemory();
        }
        Restart();
    }
    /// Configures the player data again, as a new start of the game does: nothing is held in memory.
    void Restart() {
        DataManager::Configure({*store, clock, ports, ports, ports, "1.6.0"});
        PlayedLevelsDataManager::Configure({clock, ports, ports});
    }
    ~ScratchPlayer() {
        store.reset();
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }

private:
    std::filesystem::path folder;
    ManualClock clock;
    QuietPorts ports;
    std::unique_ptr<PreferenceStore> store;
};

// A record as a finished level leaves it: a 7-board with 12 words of 4 letters.
PlayedLevelData SampleRecord(int32_t level) {
    PlayedLevelData record;
    record.globalLevel = level;
    record.levelDescriptor = LevelDescriptor(7, WordSizeLimits(3, 9), 3, 12345);
    record.levelManagerId = "lm_nn";
    record.packId = "pack_" + std::to_string(level / 50);
    record.levelNumber = level % 50;
    record.packWord = "giraffe";
    record.gameId = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    record.levelTime = 240;
    record.wordCount = 12;
    record.avgWordLength = 4.083333f;
    record.levelWords.assign(12, u"слон");
    return record;
}

// Each completion of a level puts its record and writes the whole collection; a long-time player has
// thousands. First argument 1: a durable store file; 0: a store in memory. Second: the record put before
// each write: 1, a new level's at the end (the common case); 0, the first level's again (a replay of an
// early level, which rewrites the text of every record after it).
void SaveAnalyticsOf5000Records(benchmark::State& state) {
    ScratchPlayer player(state.range(0) != 0);
    for (int32_t level = 0; level < 5000; ++level) {
        PlayedLevelsDataManager::SetPlayedLevelData(SampleRecord(level));
    }
    PlayedLevelsDataManager::SaveAnalytics();
    const bool newLevels = state.range(1) != 0;
    PlayedLevelData replayed = SampleRecord(0);
    int32_t nextLevel = 5000;
    for (auto _ : state) {
        if (newLevels) {
            PlayedLevelsDataManager::SetPlayedLevelData(SampleRecord(nextLevel++));
        } else {
            ++replayed.tries;
            PlayedLevelsDataManager::SetPlayedLevelData(replayed);
        }
        PlayedLevelsDataManager::SaveAnalytics();
    }
}
BENCHMARK(SaveAnalyticsOf5000Records)
    ->ArgsProduct({{1, 0}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The first save of a session: the records loaded from a durable store file at start-up (not timed),
// then a new level's record put and saved.
void FirstSaveAfterLoading5000Records(benchmark::State& state) {
    ScratchPlayer player;
    for (int32_t level = 0; level < 5000; ++level) {
        PlayedLevelsDataManager::SetPlayedLevelData(SampleRecord(level));
    }
    PlayedLevelsDataManager::SaveAnalytics();
    int32_t nextLevel = 5000;
    for (auto _ : state) {
        state.PauseTiming();
        player.Restart();
        PlayedLevelsDataManager::Init();
        state.ResumeTiming();
        PlayedLevelsDataManager::SetPlayedLevelData(SampleRecord(nextLevel++));
        PlayedLevelsDataManager::SaveAnalytics();
    }
}
BENCHMARK(FirstSaveAfterLoading5000Records)->Unit(benchmark::kMillisecond)->UseRealTime();

// Views read the player's values as they refresh: one read of every property.
void ReadEveryPlayerProperty(benchmark::State& state) {
    ScratchPlayer player;
    DataManager::Init();
    DataManager::SetMusicVolume(0.4f);
    DataManager::SetHasGDPRConsent(true);
    DataManager::SetPerformanceIndex(42);
    DataManager::UserID();
    DataManager::FirstOpenTicks();
    DataManager::SaveScorePublishDate();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DataManager::Coins());
        benchmark::DoNotOptimize(DataManager::LetterBonusAmount());
        benchmark::DoNotOptimize(DataManager::WordBonusAmount());
        benchmark::DoNotOptimize(DataManager::LastDailyRewardedDay());
        benchmark::DoNotOptimize(DataManager::DailyRewardedSequence());
        benchmark::DoNotOptimize(DataManager::DaysPlayedSequence());
        benchmark::DoNotOptimize(DataManager::StartedAmount());
        benchmark::DoNotOptimize(DataManager::DataVersion());
        benchmark::DoNotOptimize(DataManager::MusicVolume());
        benchmark::DoNotOptimize(DataManager::SFXVolume());
        benchmark::DoNotOptimize(DataManager::NeedShowRateDialog());
        benchmark::DoNotOptimize(DataManager::UserRatedApp());
        benchmark::DoNotOptimize(DataManager::UserWaitForGiftCoins());
        benchmark::DoNotOptimize(DataManager::HasGDPRConsent());
        benchmark::DoNotOptimize(DataManager::ATTConsentStatus());
        benchmark::DoNotOptimize(DataManager::PerformanceIndex());
        benchmark::DoNotOptimize(DataManager::FirstOpenTicks());
        benchmark::DoNotOptimize(DataManager::DaysFromFirstOpen());
        benchmark::DoNotOptimize(DataManager::UserID());
        benchmark::DoNotOptimize(DataManager::HasTodayScore());
    }
}
BENCHMARK(ReadEveryPlayerProperty)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glyphora

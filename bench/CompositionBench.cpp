// Composition runs while the game screen opens: a pack level must stay far under a frame, the daily
// board (10 × 10, the longest words) a few frames at most, and a recommendation of the neural manager is
// a small part of a pack level.
#include "core/generation/composition/LevelComposer.h"
#include "core/generation/levels/AbstractLevelManager.h"
#include "core/generation/levels/LevelManagerAIv1.h"
#include "core/generation/levels/LevelManagersConfig.h"
#include "core/words/WordFiles.h"
#include "core/words/WordsDataManager.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "data/ports/RemoteConfigReader.h"
#include "data/ports/SilentPorts.h"
#include "data/records/PlayedLevelsDataManager.h"
#include "engine/time/ManualClock.h"
#include "platform/nn/NeuralModel.h"
#include "platform/store/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyphora {
namespace {

// An unset variable and one set to the empty string are treated alike: both fall back to the path
// compiled in as GLYPHORA_SOURCE_ASSETS. The null test has to come first, since `*root` reads the
// first character.
std::filesystem::path AssetsRoot() {
    const char* root = std::getenv("GLYPHORA_ASSETS");
    return root && *root ? std::filesystem::path(root) : std::filesystem::path(GLYPHORA_SOURCE_ASSETS);
}

// One object plays both roles, which is why the session hands the same `ports` to several
// parameters of one Configure call. The answers are constants, so runs do not depend on a fetched
// configuration.
class QuietPorts final : public SilentPorts, public RemoteConfigReader {
public:
    // The remote defaults of the values composition reads.
    int32_t GetInt(std::string_view key) const override {
        return key == "exclude_duplicated_words_levels_number" ? 7 : 0;
    }
    float GetFloat(std::string_view key) const override {
        // The transparent comparator `std::less<>` lets find() take the string_view as it is,
        // without building a std::string for each lookup. Being static, the map is built on the
        // first call only.
        static const std::map<std::string, float, std::less<>> floats{
            {"static_descriptor_correction_exp", 0.4F},
            {"words_difficulty_correction_exp", 0.75F},
            {"lm1_difficult_acceleration", 0.003F}};
        const auto found = floats.find(key);
        // A key outside the table reads as 0 and raises no error, so a float that composition
        // starts to depend on must be added above to have an effect here.
        return found == floats.end() ? 0.0F : found->second;
    }
    std::string GetString(std::string_view key) const override {
        return key == "level_manager_id" ? "lm1r" : "";
    }
};

// The player, the records, the composer and one language's dictionary and catalogue, kept between
// benchmarks so that a language is loaded once.
class Session {
public:
    // Holds one session at a time. Asking for the language already held returns the same object;
    // asking for another replaces it, and references returned earlier then dangle.
    static Session& Of(std::string_view language) {
        static std::unique_ptr<Session> session;
        if (!session || session->language != language) {
            // The old session must be gone before the new one is built. Its destructor sets the
            // remote reader to null, and with a plain assignment it would run after the new
            // constructor and take away the reader just installed.
            session.reset();
            session = std::make_unique<Session>(language);
        }
        return *session;
    }

    // The members below are initialised before this body runs, so the store and ports already
    // exist when the static managers receive them. Inside the body `language` means the parameter,
    // not the member.
    explicit Session(std::string_view language) : language(language) {
        DataManager::Configure({*store, clock, ports, ports, ports, "1.6.0"});
        PacksDataManager::Configure(*store, ports);
        PlayedLevelsDataManager::Configure({clock, ports, ports});
        LevelManagersConfig::SetRemoteReader(&ports);
        LevelComposer::Configure({*store, ports, ports});
        DataManager::SetUserID("BenchPlayer01");
        WordsDataManager::ResetInstance();
        loaded = WordFiles::LoadLanguage(WordsDataManager::Instance(), AssetsRoot(), language);
        const auto catalogue = WordFiles::ReadScrambled(AssetsRoot() / std::string(language) / "packs.json");
        // Stays true only if both the dictionary and the pack catalogue were read; the benchmarks
        // test it and skip with an error instead of timing empty data.
        loaded = loaded && catalogue;
        if (catalogue) {
            PacksDataManager::LoadCatalogue(language, *catalogue);
        }
    }
    // The reader points at the `ports` member, which is about to be destroyed, so the static
    // config must let go of it here.
    ~Session() { LevelManagersConfig::SetRemoteReader(nullptr); }

    // Sets the progress of some pack so that its next level gets a board of `dimen`; false when no level
    // of the catalogue does.
    bool FindLevelOfDimen(int32_t dimen, std::string& packId) {
        AbstractLevelManager& manager = LevelComposer::CurrentLevelManager();
        for (const PackData& pack : PacksDataManager::Instance().Packs()) {
            for (int32_t level = 0; level < pack.LevelsAmount; ++level) {
                // GetLevelDescriptor takes only a pack id, so a level is chosen by moving the
                // pack's progress to it. On a match the progress is left there on purpose:
                // ComposeLevelData is later called with the same id alone.
                PacksDataManager::SetPackProgress(pack.Id, level, true);
                if (manager.GetLevelDescriptor(pack.Id).BoardDimen() == dimen) {
                    packId = pack.Id;
                    return true;
                }
            }
            // No level of this pack fitted, so its progress goes back to 0 before the next pack is
            // tried.
            PacksDataManager::SetPackProgress(pack.Id, 0, true);
        }
        return false;
    }

    std::string language;
    bool loaded = false;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    ManualClock clock;
    QuietPorts ports;
};

// The `lang` argument of the benchmarks is an index into this array, so 0 to 4 cover it exactly; a
// change in its length must be carried into both argument lists below.
constexpr std::array<std::string_view, 5> LANGUAGES = WordFiles::LANGUAGES;

// args: language index, board dimension
void BM_ComposeLevelData(benchmark::State& state) {
    Session& session = Session::Of(LANGUAGES[static_cast<size_t>(state.range(0))]);
    std::string packId;
    // The order matters: the search runs only on loaded data, and it both fills `packId` and sets
    // the progress that the timed loop relies on.
    if (!session.loaded || !session.FindLevelOfDimen(static_cast<int32_t>(state.range(1)), packId)) {
        state.SkipWithError("no assets, or no level of that board size");
        return;
    }
    state.SetLabel(session.language + " " + packId);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelComposer::ComposeLevelData(packId));
    }
}
// Five languages by seven sizes give 35 combinations, each repeated five times. A size that no
// level of a language has is reported as skipped.
BENCHMARK(BM_ComposeLevelData)
    ->ArgNames({"lang", "dimen"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {3, 4, 5, 6, 7, 8, 9}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void BM_ComposeDailyData(benchmark::State& state) {
    Session& session = Session::Of(LANGUAGES[static_cast<size_t>(state.range(0))]);
    if (!session.loaded) {
        state.SkipWithError("no assets");
        return;
    }
    state.SetLabel(session.language);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelComposer::ComposeDailyData());
    }
}
BENCHMARK(BM_ComposeDailyData)
    ->ArgName("lang")
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void BM_Recommendation(benchmark::State& state) {
    QuietPorts ports;
    // Built without a Session: the first callback always gives an empty list and the second loads
    // the model from the assets folder.
    LevelManagerAIv1 manager(
        ports, [] { return std::vector<int32_t>{}; },
        [] { return NeuralModel::LoadResource(AssetsRoot(), LevelManagerAIv1::MODEL_RESOURCE); });
    // The same input serves every iteration, so the repetitions time identical work.
    const RecommendationInput input = LevelManagerAIv1::TestInputs().front();
    manager.GetRecommendation(input);  // loads the model outside the timing
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.GetRecommendation(input));
    }
}
BENCHMARK(BM_Recommendation)->Unit(benchmark::kNanosecond)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace
}  // namespace glyphora

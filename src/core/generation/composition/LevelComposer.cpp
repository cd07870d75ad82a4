/*
 * Builds a level in fixed steps: a level manager supplies a descriptor, the generator cuts the
 * board into rows, WordsFabric fills them with words, and an analyst and an analytics record are
 * made from the result. Configure must run first, since the backends and the manager registry are
 * static state that the other steps look up. Pack levels derive their random choices from the pack
 * id and global level number, while the daily level draws its rows from a clock-seeded generator.
 * Failures that end composition go through Fail, before any history is written.
 */
#include "core/generation/composition/LevelComposer.h"

#include "core/generation/composition/LevelCompositionError.h"
#include "core/generation/levels/DailyGameLevelManager.h"
#include "core/generation/levels/DebugLevelManager2.h"
#include "core/generation/levels/LevelManager1.h"
#include "core/generation/levels/LevelManager1Randomized.h"
#include "core/generation/levels/LevelManager1RandomizedV2.h"
#include "core/generation/levels/LevelManager2.h"
#include "core/generation/levels/LevelManagerAIv1.h"
#include "core/generation/levels/LevelManagersConfig.h"
#include "core/generation/levels/SimpleLevelManager.h"
#include "core/generation/words/GridTemplateRandomHolder.h"
#include "core/generation/words/RandomWordsRandomHolder.h"
#include "core/generation/words/WordFillingError.h"
#include "core/generation/words/WordsFabric.h"
#include "core/generation/words/WordsRandomHolder.h"
#include "data/packs/PacksDataManager.h"
#include "data/ports/CrashReporter.h"
#include "data/ports/LevelAnalytics.h"
#include "data/records/GeneratedLevelAnalyticData.h"
#include "data/records/PlayedLevelAnalyst.h"
#include "data/records/PlayedLevelsDataManager.h"
#include "data/records/SpecialPlayedLevelAnalyst.h"
#include "engine/log/Log.h"
#include "engine/text/Utf.h"

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace glyphora {
namespace {

// The id is only a view of the manager's id text, so that text must live as long as the entry.
struct RegisteredManager {
    std::string_view id;
    std::unique_ptr<AbstractLevelManager> manager;
};

// The daily manager is kept outside the list, so FindLevelManager cannot return it and the remote
// setting cannot select it.
struct Registry {
    std::vector<RegisteredManager> managers;
    DailyGameLevelManager daily;
};

// Holds null until Configure fills it, which is how TheRegistry detects use that comes too early.
std::unique_ptr<Registry>& RegistryHolder() {
    static std::unique_ptr<Registry> registry;
    return registry;
}

std::unique_ptr<Registry> BuildRegistry(CrashReporter& crashReporter) {
    auto registry = std::make_unique<Registry>();
    const auto add = [&](std::unique_ptr<AbstractLevelManager> manager) {
        const std::string_view id = manager->LevelManagerId();
        registry->managers.push_back({id, std::move(manager)});
    };
    add(std::make_unique<SimpleLevelManager>());
    add(std::make_unique<LevelManager1>());
    add(std::make_unique<LevelManager2>());
    add(std::make_unique<DebugLevelManager2>());
    add(std::make_unique<LevelManager1Randomized>());
    add(std::make_unique<LevelManager1RandomizedV2>());
    // The callback captures nothing and opens the history anew on each call, so it sees sizes
    // stored after the manager was built.
    add(std::make_unique<LevelManagerAIv1>(
        crashReporter, [] { return LevelComposer::History().PreviousGeneratedLevelsDimens(); }));
    return registry;
}

Registry& TheRegistry() {
    std::unique_ptr<Registry>& registry = RegistryHolder();
    if (!registry) {
        throw std::logic_error("LevelComposer used before Configure");
    }
    return *registry;
}

std::vector<std::u16string> WordTexts(const std::vector<LevelWord>& words) {
    std::vector<std::u16string> texts;
    texts.reserve(words.size());
    for (const LevelWord& word : words) {
        texts.push_back(word.Word());
    }
    return texts;
}

void DebugLogWords(const std::vector<LevelWord>& words) {
    if (!DebugLog::IsEnabled()) {
        return;
    }
    std::u16string joined;
    for (const LevelWord& word : words) {
        if (!joined.empty()) {
            joined += u',';
        }
        joined += word.Word();
    }
    DebugLog::Write(ToUtf8(joined));
}

// The view points into the caller's string, so the optional passed in must outlive the result.
std::optional<std::u16string_view> ViewOf(const std::optional<std::u16string>& word) {
    return word ? std::optional<std::u16string_view>(*word) : std::nullopt;
}

}  // namespace

void LevelComposer::Configure(LevelComposerBackends backends) {
    // The links are set before the managers are built, so the history callback handed to one of
    // them already has a store. emplace is needed because a struct with reference members cannot
    // be assigned. Replacing the registry destroys the old managers, so pointers and references to
    // them must not be kept across Configure.
    links.emplace(backends);
    RegistryHolder() = BuildRegistry(backends.crashReporter);
}

const LevelComposerBackends& LevelComposer::Backends() {
    if (!links) {
        throw std::logic_error("LevelComposer used before Configure");
    }
    return *links;
}

DimensionHistory LevelComposer::History() {
    return DimensionHistory(Backends().store);
}

AbstractLevelManager* LevelComposer::FindLevelManager(std::string_view id) {
    for (RegisteredManager& entry : TheRegistry().managers) {
        if (entry.id == id) {
            return entry.manager.get();
        }
    }
    return nullptr;
}

AbstractLevelManager& LevelComposer::GetSimpleLevelManager() {
    // BuildRegistry must keep adding a manager with this id: both the unknown-id case and the pack
    // board that cannot be cut end here.
    return *FindLevelManager(SIMPLE_LEVEL_MANAGER_ID);
}

AbstractLevelManager& LevelComposer::CurrentLevelManager() {
    const std::string id = LevelManagersConfig::GetString(LEVEL_MANAGER_ID_KEY);
    if (AbstractLevelManager* manager = FindLevelManager(id)) {
        // A debug manager is still used; the log entry is the only consequence.
        if (manager->IsDebug()) {
            Log::Error("Used debug level manager!");
        }
        return *manager;
    }
    Backends().crashReporter.LogException("Missing level manager for id " + id);
    return GetSimpleLevelManager();
}

std::optional<GeneratedRows> LevelComposer::GenerateRowsWithLevelManager(
    const LevelDescriptor& descriptor, std::string_view packId, int32_t globalLevelNumber,
    const std::optional<std::u16string>& packWord, GeneratedLevelAnalyticData& record) {
    // Built from the descriptor passed in, so the fallback attempt gets a holder for its own
    // descriptor, not the one that failed.
    GridTemplateRandomHolder holder(packId, globalLevelNumber, descriptor);
    // The length counts UTF-16 code units; 0 stands for no pack word.
    const auto packWordLength = static_cast<int32_t>(packWord ? packWord->size() : 0);
    return Generator::GenerateRows(descriptor, packWordLength, holder.NonFilterRandom(), record);
}

void LevelComposer::Fail(const std::string& message) {
    // Reports and logs before throwing, so callers need not report again. As this never returns,
    // code after a failed check may rely on the checked value being there.
    Backends().crashReporter.LogException(message);
    Log::Error(message);
    throw LevelCompositionError(message);
}

LevelData LevelComposer::ComposeLevelData(std::string_view packId) {
    const LevelComposerBackends& backends = Backends();
    const std::optional<std::u16string> packWord = PacksDataManager::Instance().GetPackWordForPack(packId);
    const std::string packWordText = packWord ? ToUtf8(*packWord) : std::string();
    const int32_t globalLevel = PacksDataManager::GetLastAvailableGlobalLevelNumberOfPack(packId);

    // A pointer, so that the fallback can switch it. The analyst later records the id of the
    // manager that really made the board.
    AbstractLevelManager* manager = &CurrentLevelManager();
    LevelDescriptor descriptor = manager->GetLevelDescriptor(packId);
    GeneratedLevelAnalyticData record;
    std::optional<GeneratedRows> rows =
        GenerateRowsWithLevelManager(descriptor, packId, globalLevel, packWord, record);
    if (!rows) {
        // The text is built before manager and descriptor are replaced, so it describes the
        // attempt that failed.
        const std::string message = "Can't generate rows for packId: " + std::string(packId) +
                                    " number: " + std::to_string(PacksDataManager::GetPackProgress(packId)) +
                                    " With level manager id: " + std::string(manager->LevelManagerId()) +
                                    " LevelDescriptor\n" + descriptor.ToString() +
                                    "\npack word: " + packWordText;
        manager = &GetSimpleLevelManager();
        descriptor = manager->GetLevelDescriptor(packId);
        // Starts from an empty record, so that no generator fields of the failed attempt reach
        // analytics.
        record = GeneratedLevelAnalyticData();
        rows = GenerateRowsWithLevelManager(descriptor, packId, globalLevel, packWord, record);
        // The first failure is reported even when the simple manager succeeds. When that fails
        // too, Fail adds a second report.
        backends.crashReporter.LogException(message);
        Log::Error(message);
        if (!rows) {
            Fail("Can't generate rows with the simple level manager either for packId: " +
                 std::string(packId) + " LevelDescriptor\n" + descriptor.ToString());
        }
    }

    std::vector<std::u16string> excluded;
    const int32_t excludedLevels = LevelManagersConfig::GetInt(EXCLUDED_LEVELS_NUMBER_KEY);
    for (const PlayedLevelData& played :
         PlayedLevelsDataManager::GetPreviousPlayedLevelDatas(globalLevel, excludedLevels)) {
        // Words are collected level by level without removing duplicates, so a word used in two
        // earlier levels is listed twice.
        excluded.insert(excluded.end(), played.levelWords.begin(), played.levelWords.end());
    }

    std::vector<LevelWord> words;
    try {
        // Uses the descriptor that produced the rows, which after a fallback is the simple
        // manager's, so difficulty and seed salt match the board.
        WordsRandomHolder holder(packId, globalLevel, descriptor.DifficultyGradation(),
                                 descriptor.WordListSeedSalt());
        words = WordsFabric::FillLevel(rows->rows, descriptor.DifficultyGradation(), ViewOf(packWord), holder,
                                       excluded, backends.crashReporter);
    } catch (const WordFillingError& error) {
        // An exception thrown inside a handler leaves the whole try statement, so the handler
        // below does not catch the one from Fail.
        Fail("Can't fill words for packId: " + std::string(packId) + " LevelDescriptor\n" +
             descriptor.ToString() + "\n" + error.what());
    } catch (const std::out_of_range& error) {
        Fail("Can't fill words for packId: " + std::string(packId) +
             ": no game words of the board's lengths (" + error.what() + ")");
    }
    DebugLogWords(words);

    // WordTexts copies the words here, before the list is moved into the level data at the end.
    auto analyst = std::make_shared<PlayedLevelAnalyst>(
        std::string(packId), PacksDataManager::GetPackProgress(packId), globalLevel,
        std::string(manager->LevelManagerId()), packWordText, descriptor, WordTexts(words));
    record.FillWithGameData(analyst->GetGameData());

    DimensionHistory history = History();
    // Sent before the new size is added, so analytics receives the history as it stood before this
    // level.
    backends.analytics.LogLevelGenerated(record, history.PreviousGeneratedLevelsDimensText());
    // Composing the same level again in a row adds no second entry: level 12 composed twice stores
    // its size once. Only the last number is compared, so the order 12, 13, 12 stores three
    // entries.
    if (globalLevel != history.PreviousGeneratedGlobalLevelNumber()) {
        history.EnqueueGeneratedDimen(descriptor.BoardDimen());
    }
    // Must follow the comparison above, which needs the number of the level composed before this
    // one.
    history.SetPreviousGeneratedGlobalLevelNumber(globalLevel);

    return LevelData(descriptor.BoardDimen(), std::move(words), packWord.value_or(std::u16string()),
                     std::move(analyst));
}

LevelData LevelComposer::ComposeDailyData() {
    const LevelComposerBackends& backends = Backends();
    LevelDescriptor descriptor;
    try {
        descriptor = TheRegistry().daily.GetLevelDescriptor("-1");
    } catch (const std::out_of_range& error) {
        // Choosing the daily descriptor can itself fail for lack of game words, so this step has
        // its own handler.
        Fail(std::string("Can't compose the daily level without game words (") + error.what() + ")");
    }
    GeneratedLevelAnalyticData record;
    // Seeded from the tick count, so the rows are not tied to a level number. The 0 passed below
    // means there is no pack word to fit.
    SeededRandom random;
    const std::optional<GeneratedRows> rows = Generator::GenerateRows(descriptor, 0, random, record);
    if (!rows) {
        // Unlike a pack level, the daily level has no second manager to try, so the first failure
        // to cut rows ends composition.
        Fail("Can't generate rows for the daily level. LevelDescriptor\n" + descriptor.ToString());
    }
    std::vector<LevelWord> words;
    try {
        RandomWordsRandomHolder holder;
        // No pack word and no excluded words: words from earlier levels may appear again here.
        words = WordsFabric::FillLevel(rows->rows, descriptor.DifficultyGradation(), std::nullopt, holder, {},
                                       backends.crashReporter);
    } catch (const WordFillingError& error) {
        Fail("Can't fill words for the daily level. LevelDescriptor\n" + descriptor.ToString() + "\n" +
             error.what());
    } catch (const std::out_of_range& error) {
        Fail(std::string("Can't fill words for the daily level: no game words of the board's lengths (") +
             error.what() + ")");
    }
    DebugLogWords(words);

    auto analyst = std::make_shared<SpecialPlayedLevelAnalyst>("daily_game", "lm_daily", descriptor, "");
    record.FillWithGameData(analyst->GetGameData());
    // The history text is left empty because the daily level neither reads nor extends the
    // dimension history.
    backends.analytics.LogLevelGenerated(record, "");
    return LevelData(descriptor.BoardDimen(), std::move(words), std::u16string(), std::move(analyst));
}

}  // namespace glyphora

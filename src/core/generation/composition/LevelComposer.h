#pragma once

#include "core/generation/Generator.h"
#include "core/generation/LevelDescriptor.h"
#include "core/generation/composition/DimensionHistory.h"
#include "core/model/LevelData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphora {

class AbstractLevelManager;
class CrashReporter;
class LevelAnalytics;
class PreferenceStore;
struct GeneratedLevelAnalyticData;

/// What the composer works on. Every reference must outlive the composer's use (the composition root owns
/// them for the whole process; a test for the whole test).
struct LevelComposerBackends {
    /// Holds the dimension history and the last composed global level.
    PreferenceStore& store;
    CrashReporter& crashReporter;
    LevelAnalytics& analytics;
};

/// Composes the levels the game screen plays: the next level of a pack (the current level manager's
/// descriptor, the board cut from the level's layout seed, words from the level's word seed without the
/// words of the last played levels) and the daily level. Reports each generation to analytics and keeps
/// the board sizes of recently composed pack levels.
///
/// Static, main thread only. Needs Configure, LevelManagersConfig's reader (which also answers
/// "level_manager_id" and "exclude_duplicated_words_levels_number"), PacksDataManager, DataManager,
/// PlayedLevelsDataManager and the loaded dictionary (WordsDataManager::Instance()).
class LevelComposer {
public:
    static constexpr std::string_view LEVEL_MANAGER_ID_KEY = "level_manager_id";
    static constexpr std::string_view EXCLUDED_LEVELS_NUMBER_KEY = "exclude_duplicated_words_levels_number";
    static constexpr std::string_view SIMPLE_LEVEL_MANAGER_ID = "lm_simple";

    /// Installs the backends and builds the manager registry anew (so every test starts with fresh
    /// managers). Called once by the composition root.
    static void Configure(LevelComposerBackends backends);

    /// The registered manager of the remote "level_manager_id"; a debug manager is logged as an error
    /// ("Used debug level manager!"); an unknown id is reported ("Missing level manager for id " + id) and
    /// answers the simple manager.
    static AbstractLevelManager& CurrentLevelManager();
    /// The "lm_simple" manager.
    static AbstractLevelManager& GetSimpleLevelManager();
    /// The registered manager of that id, or null.
    static AbstractLevelManager* FindLevelManager(std::string_view id);

    /// The pack's next level. When the current manager's board cannot be cut into rows, the failure is
    /// reported and logged ("Can't generate rows for packId: ...") and the simple manager composes the
    /// level instead. Throws LevelCompositionError, already reported to the crash reporter, when the
    /// simple manager cannot either or word filling gives up; nothing is stored then.
    static LevelData ComposeLevelData(std::string_view packId);
    /// A daily level: board 10, no pack word, not reproducible; the dimension history is left alone.
    /// Throws LevelCompositionError as ComposeLevelData.
    static LevelData ComposeDailyData();

    /// The rows of that level from its layout seed, or none; fills the record's generator fields.
    static std::optional<GeneratedRows> GenerateRowsWithLevelManager(
        const LevelDescriptor& descriptor, std::string_view packId, int32_t globalLevelNumber,
        const std::optional<std::u16string>& packWord, GeneratedLevelAnalyticData& record);

    /// The dimension history over the configured store.
    static DimensionHistory History();

private:
    static const LevelComposerBackends& Backends();
    [[noreturn]] static void Fail(const std::string& message);

    static inline std::optional<LevelComposerBackends> links;
};

}  // namespace glyphora

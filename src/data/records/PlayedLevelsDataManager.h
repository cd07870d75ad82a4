#pragma once

#include "data/records/PlayedLevelData.h"
#include "data/records/PlayedLevelDataCollection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace glyphora {

class Clock;
class CrashReporter;
class LevelAnalytics;

/// What the played-level records and their collectors work on. Every reference must outlive the use of
/// the records (the composition root owns them for the whole process; a test for the whole test).
struct PlayedLevelsBackends {
    /// Its system millisecond tick count times the player's actions.
    const Clock& clock;
    LevelAnalytics& analytics;
    CrashReporter& crashReporter;
};

/// All played-level records of the player, one per local level id (PlayedLevelData::LocalLevelId), in
/// the order in which their ids were first added; replacing a record keeps its place. Loaded once from
/// the player data (DataManager::LoadPlayedLevelsData) and written back whole after each new record.
///
/// Static, main thread only. Configure must have run before any other member (std::logic_error
/// otherwise); DataManager must be configured too. Every member loads the stored records first when Init
/// has not run yet, so nothing can be written over records that were never read.
class PlayedLevelsDataManager {
public:
    /// Installs the backends and forgets the records of an earlier run (the next use loads them again),
    /// so each test starts clean. Called once by the composition root.
    static void Configure(PlayedLevelsBackends backends);
    /// The installed backends; std::logic_error before Configure.
    static const PlayedLevelsBackends& Backends();

    /// Loads the stored records into the map, a later record replacing an earlier one of the same id.
    /// Nothing stored, or a stored text that does not read back (reported by DataManager and left as it
    /// is), starts an empty map. Only the first call after Configure does anything.
    static void Init();

    /// A copy of the record stored under `localId`, or std::nullopt.
    static std::optional<PlayedLevelData> GetPlayedLevelDataById(std::string_view localId);
    /// Puts the record under its local id, replacing the one there. Not written until SaveAnalytics.
    static void SetPlayedLevelData(const PlayedLevelData& data);
    /// Writes every record, in map order, as the stored collection (the whole collection each time).
    static void SaveAnalytics();
    /// The records of the played levels among the `previousGamesNumber` global levels before
    /// `globalLevelIndex`, oldest first: global levels max(0, index − number) to index − 1, each looked up
    /// by PacksDataManager::GetLocalLevelId; levels outside the packs or without a record are skipped.
    static std::vector<PlayedLevelData> GetPreviousPlayedLevelDatas(int32_t globalLevelIndex,
                                                                    int32_t previousGamesNumber);

private:
    /// Records in map order, and where each local id stands among them.
    struct RecordMap {
        std::vector<PlayedLevelData> records;
        std::unordered_map<std::string, size_t> indexById;
        /// The stored text of the records as last saved, and the records replaced since.
        PlayedLevelDataCollection::TextWriter text;
        std::vector<size_t> replacedSinceSave;

        void Put(const PlayedLevelData& data);
        const PlayedLevelData* Find(std::string_view localId) const;
    };

    static RecordMap& Map();

    static inline std::optional<PlayedLevelsBackends> links;
    static inline std::optional<RecordMap> _playedLevelsDictionary;
};

}  // namespace glyphora

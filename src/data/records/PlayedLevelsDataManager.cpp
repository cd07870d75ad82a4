/*
 * Keeps the played-level records in memory as a list with an index by local id, loading them on
 * first use. Reads and changes of records go through Map, which runs Init first. Put notes the
 * positions it overwrites, and SaveAnalytics hands them to DataManager with the kept text, so that
 * only changed records need new text.
 */
#include "data/records/PlayedLevelsDataManager.h"

#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"

#include <algorithm>
#include <stdexcept>

namespace glyphora {

// With "a_0" and "a_1" stored, putting "a_0" again overwrites position 0 and notes it, while "a_2"
// goes to position 2 unnoted, since the text writer recognises new records by the grown count.
// Records are never removed singly, so indexed positions stay valid.
void PlayedLevelsDataManager::RecordMap::Put(const PlayedLevelData& data) {
    std::string id = data.LocalLevelId();
    const auto found = indexById.find(id);
    if (found != indexById.end()) {
        records[found->second] = data;
        replacedSinceSave.push_back(found->second);
        return;
    }
    // The size before push_back is the new record's position, so the index entry has to come
    // first.
    indexById.emplace(std::move(id), records.size());
    records.push_back(data);
}

const PlayedLevelData* PlayedLevelsDataManager::RecordMap::Find(std::string_view localId) const {
    const auto found = indexById.find(std::string(localId));
    // Points into the vector, so a later Put that appends may invalidate it.
    return found == indexById.end() ? nullptr : &records[found->second];
}

void PlayedLevelsDataManager::Configure(PlayedLevelsBackends backends) {
    links.reset();
    links.emplace(backends);
    _playedLevelsDictionary.reset();
}

const PlayedLevelsBackends& PlayedLevelsDataManager::Backends() {
    if (!links) {
        throw std::logic_error("PlayedLevelsDataManager used before Configure");
    }
    return *links;
}

void PlayedLevelsDataManager::Init() {
    // Called only for its exception when Configure has not run.
    Backends();
    if (_playedLevelsDictionary) {
        return;
    }
    RecordMap& map = _playedLevelsDictionary.emplace();
    if (const auto stored = DataManager::LoadPlayedLevelsData()) {
        for (const PlayedLevelData& record : *stored) {
            map.Put(record);
        }
        // The text of the loaded records is made now, during loading, so that the first save after a
        // level only adds its record. A record that cannot be written is reported by that save instead.
        map.replacedSinceSave.clear();
        try {
            // Nothing was written before, so every record counts as new and the replaced list is
            // empty.
            map.text.Write(map.records, {});
        } catch (const std::invalid_argument&) {
        }
    }
}

PlayedLevelsDataManager::RecordMap& PlayedLevelsDataManager::Map() {
    Init();
    return *_playedLevelsDictionary;
}

std::optional<PlayedLevelData> PlayedLevelsDataManager::GetPlayedLevelDataById(std::string_view localId) {
    const PlayedLevelData* record = Map().Find(localId);
    return record ? std::optional<PlayedLevelData>(*record) : std::nullopt;
}

void PlayedLevelsDataManager::SetPlayedLevelData(const PlayedLevelData& data) {
    Map().Put(data);
}

void PlayedLevelsDataManager::SaveAnalytics() {
    RecordMap& map = Map();
    // The positions are kept when the save returns false, so the next one splices those records
    // again.
    if (DataManager::SavePlayedLevelsData(map.records, map.text, map.replacedSinceSave)) {
        map.replacedSinceSave.clear();
    }
}

std::vector<PlayedLevelData> PlayedLevelsDataManager::GetPreviousPlayedLevelDatas(
    int32_t globalLevelIndex, int32_t previousGamesNumber) {
    const RecordMap& map = Map();
    std::vector<PlayedLevelData> previous;
    // 64-bit bounds: an index near the 32-bit limits must not wrap into a huge range.
    const int64_t first = std::max<int64_t>(0, int64_t{globalLevelIndex} - previousGamesNumber);
    // Index 5 with 3 games visits levels 2, 3 and 4; index 2 with 5 games starts at 0, not -3.
    for (int64_t level = first; level < globalLevelIndex; ++level) {
        const std::optional<std::string> id = PacksDataManager::GetLocalLevelId(static_cast<int32_t>(level));
        if (!id) {
            continue;
        }
        if (const PlayedLevelData* record = map.Find(*id)) {
            previous.push_back(*record);
        }
    }
    return previous;
}

}  // namespace glyphora

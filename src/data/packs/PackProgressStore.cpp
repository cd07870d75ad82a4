// PacksDataManager: the stored progress of the packs.

#include "data/packs/PacksDataManager.h"
#include "data/packs/StoredList.h"
#include "engine/log/Log.h"
#include "platform/store/PreferenceStore.h"

#include <algorithm>
#include <limits>

namespace glyphora {

std::vector<PackProgress> PacksDataManager::GetPacksProgress() {
    std::vector<PackProgress> records;
    for (const std::string& piece : SplitStoredList(Store().GetString(ProgressKey()), PACK_SEPARATOR)) {
        if (std::optional<PackProgress> record = PackProgress::Parse(piece)) {
            records.push_back(std::move(*record));
        } else {
            Log::Warning("A stored pack progress piece is not a record and is skipped");
        }
    }
    return records;
}

int32_t PacksDataManager::GetPackProgress(std::string_view id) {
    const std::vector<PackProgress> records = GetPacksProgress();
    const auto record = std::find_if(records.begin(), records.end(),
                                     [&](const PackProgress& stored) { return stored.Id == id; });
    return record == records.end() ? 0 : record->LevelNumber;
}

void PacksDataManager::IncrementPackProgress(std::string_view id) {
    // A damaged store may hold any count; the largest one stays where it is instead of wrapping.
    const int32_t finished = GetPackProgress(id);
    SetPackProgress(id, finished == std::numeric_limits<int32_t>::max() ? finished : finished + 1, false);
}

void PacksDataManager::SetPackProgress(std::string_view id, int32_t levelsCount, bool silent) {
    // Only a new record uses this PackNumber; a stored record keeps its own.
    const std::optional<std::size_t> index = Instance().FindPack(id);
    SetPackProgress(PackProgress{std::string(id), index ? static_cast<int32_t>(*index) : -1, levelsCount},
                    silent);
}

void PacksDataManager::SetPackProgress(const PackProgress& record, bool silent) {
    // Read as a set keyed by id: a repeated id keeps its first record.
    std::vector<PackProgress> records;
    for (PackProgress& stored : GetPacksProgress()) {
        if (std::find(records.begin(), records.end(), stored) == records.end()) {
            records.push_back(std::move(stored));
        }
    }
    const auto existing = std::find(records.begin(), records.end(), record);
    if (existing != records.end()) {
        existing->LevelNumber = record.LevelNumber;
    } else {
        records.push_back(record);
    }
    std::vector<std::string> pieces;
    for (const PackProgress& stored : records) {
        pieces.push_back(stored.ToString());
    }
    Store().SetString(ProgressKey(), JoinStoredList(pieces, PACK_SEPARATOR));

    PacksDataManager& self = Instance();
    if (const std::optional<std::size_t> index = self.FindPack(record.Id)) {
        self.packs[*index].CurrentLevel = record.LevelNumber;
    }
    DebugLog::Write(silent ? "SetPackProgress: True" : "SetPackProgress: False");
    if (!silent) {
        OnPackProgressChanged.Raise();
    }
}

}  // namespace glyphora

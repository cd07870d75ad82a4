/*
 * Turns the pack catalogue of one language into a list in memory, merges the stored progress and
 * unlocks into it, and answers queries by pack id or global level number. Configure supplies the
 * store and analytics, LoadCatalogue parses the text, ParseJson fills the list, and
 * InitUnlockedPacks then settles which packs are open. Completion is judged by the CurrentLevel
 * held in memory, while global level numbers read the progress from the store again. A pack
 * finished later opens its successor only when InitUnlockedPacks runs again.
 */
#include "data/packs/PacksDataManager.h"

#include "data/packs/StoredList.h"
#include "data/ports/PlayerDataAnalytics.h"
#include "data/records/PlayedLevelData.h"
#include "engine/log/Log.h"
#include "platform/store/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace glyphora {

void PacksDataManager::Configure(PreferenceStore& newStore, PlayerDataAnalytics& newAnalytics) {
    store = &newStore;
    analytics = &newAnalytics;
    // The backends are static but the catalogue belongs to the instance, so it is emptied here;
    // otherwise packs carrying progress from the previous store would remain visible.
    PacksDataManager& self = Instance();
    self.packs.clear();
    self.language.clear();
}

PacksDataManager& PacksDataManager::Instance() {
    // Made at first use, never during static initialisation.
    static PacksDataManager instance;
    return instance;
}

PreferenceStore& PacksDataManager::Store() {
    if (store == nullptr) {
        throw std::logic_error("PacksDataManager used before Configure");
    }
    return *store;
}

// The language is looked up at each call, so the key follows the catalogue: "en" gives
// "CURRENT_PACK_en". Switching language therefore switches to a separate set of records.
std::string PacksDataManager::ProgressKey() {
    return "CURRENT_PACK_" + Instance().language;
}

std::string PacksDataManager::UnlockedKey() {
    return "UNLOCKED_PACKS_" + Instance().language;
}

std::optional<std::size_t> PacksDataManager::FindPack(std::string_view id) const {
    const auto found =
        std::find_if(packs.begin(), packs.end(), [&](const PackData& pack) { return pack.Id == id; });
    if (found == packs.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - packs.begin());
}

void PacksDataManager::LoadCatalogue(std::string_view lang, std::string_view jsonText) {
    nlohmann::ordered_json json;
    try {
        // Ordered, so that the object form of "packs" keeps the file's order.
        json = nlohmann::ordered_json::parse(jsonText);
    } catch (const nlohmann::json::exception& error) {  // a syntax error, or a number beyond a double
        throw std::invalid_argument("Pack catalogue is not JSON, lang: " + std::string(lang) + ": " +
                                    error.what());
    }
    ParseJson(lang, json);
}

void PacksDataManager::ParseJson(std::string_view lang, const nlohmann::ordered_json& json) {
    PacksDataManager& self = Instance();
    self.packs.clear();
    // Must be set before GetPacksProgress and InitUnlockedPacks run below, because both build
    // their store keys from it; with the old value they would mix another language's progress into
    // these packs.
    self.language = lang;
    const auto entries = json.is_object() ? json.find("packs") : json.end();
    if (entries == json.end() || !(entries->is_array() || entries->is_object())) {
        throw std::invalid_argument("Pack catalogue has no \"packs\" array or object, lang: " +
                                    std::string(lang));
    }
    // Read once for the whole loop, so the stored text is not split and parsed again for each
    // pack. The search below takes the first record with a matching id, as GetPackProgress does.
    const std::vector<PackProgress> progress = GetPacksProgress();
    for (const nlohmann::ordered_json& entry : *entries) {
        PackData pack = PackData::Parse(entry, lang);
        const auto record = std::find_if(progress.begin(), progress.end(),
                                         [&](const PackProgress& stored) { return stored.Id == pack.Id; });
        pack.CurrentLevel = record == progress.end() ? 0 : record->LevelNumber;
        self.packs.push_back(std::move(pack));
    }
    InitUnlockedPacks();
}

int32_t PacksDataManager::PacksNumber() {
    return static_cast<int32_t>(Instance().packs.size());
}

const PackData* PacksDataManager::GetPack(std::string_view id) {
    const PacksDataManager& self = Instance();
    const std::optional<std::size_t> index = self.FindPack(id);
    return index ? &self.packs[*index] : nullptr;
}

// Index 0 is also the answer for the first pack, so a caller that must tell an unknown id apart
// should use GetPack and test for null.
int32_t PacksDataManager::GetPackIndex(std::string_view id) {
    const std::optional<std::size_t> index = Instance().FindPack(id);
    if (!index) {
        Log::Error("Pack with id " + std::string(id) + " not found");
        return 0;
    }
    return static_cast<int32_t>(*index);
}

int32_t PacksDataManager::GetPackLevelsAmount(std::string_view id) {
    const PackData* pack = GetPack(id);
    if (pack == nullptr) {
        throw std::invalid_argument("Pack with id " + std::string(id) + " not found");
    }
    return pack->LevelsAmount;
}

bool PacksDataManager::IsCompletedPack(std::string_view id) {
    const PackData* pack = GetPack(id);
    if (pack == nullptr) {
        throw std::invalid_argument("Pack with id " + std::string(id) + " not found");
    }
    return pack->IsCompleted();
}

void PacksDataManager::InitUnlockedPacks() {
    std::vector<PackData>& packs = Instance().packs;
    if (packs.empty()) {
        return;
    }
    std::vector<std::string> unlocked = GetUnlockedPacks();
    // Captures the list by reference, so ids appended further down count as stored at once and are
    // not written or reported a second time.
    const auto isStored = [&](const std::string& id) {
        return std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
    };
    if (!packs.front().IsUnlocked) {
        unlocked.push_back(packs.front().Id);
        SetPackUnlocked(packs.front().Id, false);
    }
    // With three packs of 10 levels, progress 10, 4 and 0 and nothing stored, packs 0 and 1 open
    // and pack 2 stays locked. If the id of pack 2 is already stored, it opens as well, although
    // pack 1 is unfinished.
    for (std::size_t i = 0; i < packs.size(); ++i) {
        const bool previousCompleted = i == 0 || packs[i - 1].IsCompleted();
        packs[i].IsUnlocked = previousCompleted || isStored(packs[i].Id);
        if (previousCompleted && !isStored(packs[i].Id)) {
            unlocked.push_back(packs[i].Id);
            SetPackUnlocked(packs[i].Id, false);
        }
    }
}

std::vector<std::string> PacksDataManager::GetUnlockedPacks() {
    return SplitStoredList(Store().GetString(UnlockedKey()), SEPARATOR);
}

// Changes only the stored set; IsUnlocked in the catalogue is left to InitUnlockedPacks. An id
// that is already stored is still reported when not silent, which is why InitUnlockedPacks checks
// isStored before calling.
void PacksDataManager::SetPackUnlocked(std::string_view id, bool silent) {
    // Stored as a set: a repeated id is written once, the first time it appears.
    std::vector<std::string> ids;
    for (std::string& stored : GetUnlockedPacks()) {
        if (std::find(ids.begin(), ids.end(), stored) == ids.end()) {
            ids.push_back(std::move(stored));
        }
    }
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        ids.emplace_back(id);
    }
    Store().SetString(UnlockedKey(), JoinStoredList(ids, SEPARATOR));
    const std::vector<PackData>& packs = Instance().packs;
    if (!silent && (packs.empty() || packs.front().Id != id)) {
        analytics->LogPackUnlocked(id);
    }
}

int32_t PacksDataManager::LastUnlockedPackIndex() {
    const std::vector<PackData>& packs = Instance().packs;
    // The counter runs one above the index it tests, so the unsigned value stops at 0 instead of
    // wrapping below it.
    for (std::size_t i = packs.size(); i > 0; --i) {
        if (packs[i - 1].IsUnlocked) {
            return static_cast<int32_t>(i - 1);
        }
    }
    return 0;
}

std::string PacksDataManager::LastUnlockedPackId() {
    const std::vector<PackData>& packs = Instance().packs;
    return packs.empty() ? std::string() : packs[static_cast<std::size_t>(LastUnlockedPackIndex())].Id;
}

int32_t PacksDataManager::GetLastAvailableGlobalLevelNumberOfPack(std::string_view packId) {
    const std::vector<PackData>& packs = Instance().packs;
    int64_t levelsBefore = 0;
    for (const PackData& pack : packs) {
        if (pack.Id == packId) {
            // With packs of 10 and 15 levels and 3 levels finished in the second, the result is 10
            // + 3 = 13. The sum is kept in 64 bits and narrowed only on return.
            return static_cast<int32_t>(levelsBefore + GetPackProgress(packId));
        }
        levelsBefore += pack.LevelsAmount;
    }
    return 0;
}

int32_t PacksDataManager::LastAvailableGlobalLevelNumber() {
    return GetLastAvailableGlobalLevelNumberOfPack(LastUnlockedPackId());
}

std::optional<std::string> PacksDataManager::GetLocalLevelId(int32_t globalLevelIndex) {
    int64_t start = 0;
    for (const PackData& pack : Instance().packs) {
        // Each pack covers the half-open range from start to start + LevelsAmount. With packs of
        // 10 and 15 levels, number 12 misses 0 to 9, falls in 10 to 24 and becomes local level 2
        // of the second pack. A pack without levels covers nothing and is passed over, and a
        // negative number matches no pack.
        if (globalLevelIndex >= start && globalLevelIndex < start + pack.LevelsAmount) {
            return PlayedLevelData::GetLocalLevelId(pack.Id, static_cast<int32_t>(globalLevelIndex - start));
        }
        start += pack.LevelsAmount;
    }
    return std::nullopt;
}

}  // namespace glyphora

/*
 * Tallies what a run did and compares the totals with the player's stored data. Begin and
 * BeginPack take snapshots, the event methods add to counters, and Check sets snapshot plus
 * counters against values read afresh from DataManager and PacksDataManager. A snapshot has to be
 * taken before the events that belong to it are reported: a coin already in the snapshot and then
 * reported as well would be expected twice.
 */
#include "app/autoplay/AutoplayLedger.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include <nlohmann/json.hpp>

#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"

namespace glyphora {
namespace {

// Coins still flying to the counter are the player's already: a stop before they land pays them at the
// next start.
int32_t CoinsOwned() {
    return DataManager::Coins() + DataManager::CoinsInFlight();
}

int32_t Stock(AutoplayLedger::Hint hint) {
    return hint == AutoplayLedger::Hint::Letter ? DataManager::LetterBonusAmount()
                                                : DataManager::WordBonusAmount();
}

const char* HintName(AutoplayLedger::Hint hint) {
    return hint == AutoplayLedger::Hint::Letter ? "letter" : "word";
}

// Two records of the same level collapse into one set entry. When no records can be loaded the map
// is empty, so a pack then looks as if it held none.
std::map<std::string, std::set<int32_t>> RecordsByPack() {
    std::map<std::string, std::set<int32_t>> levels;
    if (const std::optional<std::vector<PlayedLevelData>> records = DataManager::LoadPlayedLevelsData()) {
        for (const PlayedLevelData& record : *records) {
            levels[record.packId].insert(record.levelNumber);
        }
    }
    return levels;
}

std::string Mismatch(const std::string& what, int64_t expected, int64_t actual) {
    return what + ": expected " + std::to_string(expected) + ", found " + std::to_string(actual);
}

}  // namespace

// The guard keeps the first snapshot across restarts. With 100 coins at the start and 5 earned
// since, a second snapshot of 105 would be added to the same 5 and make ExpectedCoins 110.
void AutoplayLedger::Begin() {
    if (begun) {
        return;
    }
    begun = true;
    startCoins = CoinsOwned();
    startHints[Hint::Letter] = Stock(Hint::Letter);
    startHints[Hint::Word] = Stock(Hint::Word);
}

// The key in startProgress marks a pack as begun, so repeated calls are harmless until PackReset
// erases it; the next call then takes a new snapshot.
void AutoplayLedger::BeginPack(const std::string& packId) {
    if (startProgress.count(packId) != 0) {
        return;
    }
    startProgress[packId] = PacksDataManager::GetPackProgress(packId);
    // Indexing the temporary map yields an empty set for a pack without records. The pack thus
    // gets its entry here in any case, which the at() in Check relies on.
    startRecords[packId] = RecordsByPack()[packId];
}

// Moves the pack's count into replayed before forgetting it, so Solved keeps its total: 12 levels
// solved here become 12 replayed. A pack with nothing solved adds 0.
void AutoplayLedger::PackReset(const std::string& packId) {
    replayed += solved[packId];
    solved.erase(packId);
    startProgress.erase(packId);
    startRecords.erase(packId);
}

// An extra word is expected to pay one coin per letter.
void AutoplayLedger::ExtraWord(int32_t letters) {
    ++extraWords;
    extraCoins += letters;
}

void AutoplayLedger::HintBought(Hint hint, int32_t price) {
    ++bought[hint];
    spentCoins += price;
}

void AutoplayLedger::HintUsed(Hint hint) {
    ++used[hint];
}

void AutoplayLedger::VideoWatched(int32_t coins) {
    ++videos;
    videoCoins += coins;
}

// Start stock plus purchases minus uses, where a hint without an entry counts as 0: 3 at the
// start, 2 bought and 4 used leave 1.
int32_t AutoplayLedger::ExpectedHints(Hint hint) const {
    const auto count = [hint](const std::map<Hint, int32_t>& counts) {
        const auto found = counts.find(hint);
        return found != counts.end() ? found->second : 0;
    };
    return count(startHints) + count(bought) - count(used);
}

int AutoplayLedger::Solved() const {
    return std::accumulate(solved.begin(), solved.end(), replayed,
                           [](int sum, const auto& entry) { return sum + entry.second; });
}

// Starts from a copy of the faults, so calling it repeatedly does not pile up findings.
std::vector<std::string> AutoplayLedger::Check() const {
    std::vector<std::string> found = faults;
    if (CoinsOwned() != ExpectedCoins()) {
        found.push_back(Mismatch("coins", ExpectedCoins(), CoinsOwned()));
    }
    for (const Hint hint : {Hint::Letter, Hint::Word}) {
        if (Stock(hint) != ExpectedHints(hint)) {
            found.push_back(
                Mismatch(std::string(HintName(hint)) + " hints", ExpectedHints(hint), Stock(hint)));
        }
    }
    const std::map<std::string, std::set<int32_t>> records = RecordsByPack();
    // Every pack begun, also one with no level counted: progress made behind the ledger's back shows.
    for (const auto& [packId, startLevel] : startProgress) {
        const PackData* pack = PacksDataManager::GetPack(packId);
        if (pack == nullptr) {
            found.push_back("pack " + packId + " was played but is unknown");
            continue;
        }
        const auto counted = solved.find(packId);
        const int32_t levels = counted != solved.end() ? counted->second : 0;
        if (startLevel + levels > pack->LevelsAmount) {
            found.push_back("pack " + packId + ": " + std::to_string(levels) + " levels solved after " +
                            std::to_string(startLevel) + " of " + std::to_string(pack->LevelsAmount));
        }
        // Progress cannot pass the end of the pack. Starting at 18 of 20 with 4 levels counted,
        // the overshoot is reported above and the comparison goes on with 20 rather than 22.
        const int32_t expected = std::min(startLevel + levels, pack->LevelsAmount);
        if (pack->CurrentLevel != expected) {
            found.push_back(Mismatch("progress of " + packId, expected, pack->CurrentLevel));
        }
        // One record slot per level of a pack (numbered by the progress it was played at): the slots
        // held before, and one for each level played now.
        std::set<int32_t> expectedRecords = startRecords.at(packId);
        // The upper bound is excluded: a start at 3 with two levels solved expects progress 5 and
        // new records 3 and 4.
        for (int32_t level = startLevel; level < expected; ++level) {
            expectedRecords.insert(level);
        }
        const auto stored = records.find(packId);
        const std::set<int32_t> held = stored != records.end() ? stored->second : std::set<int32_t>{};
        // The level numbers themselves are compared, but the message gives only the set sizes, so
        // equal numbers in it mean that different levels are recorded.
        if (held != expectedRecords) {
            found.push_back(Mismatch("played-level records of " + packId,
                                     static_cast<int64_t>(expectedRecords.size()),
                                     static_cast<int64_t>(held.size())));
        }
    }
    return found;
}

// The coins entry is the balance the ledger expects, not the stored one; only Check compares the
// two.
nlohmann::ordered_json AutoplayLedger::Summary() const {
    const auto count = [](const std::map<Hint, int32_t>& counts, Hint hint) {
        const auto found = counts.find(hint);
        return found != counts.end() ? found->second : 0;
    };
    return {{"coins", ExpectedCoins()},
            {"extraWords", extraWords},
            {"extraCoins", extraCoins},
            {"videos", videos},
            {"videoCoins", videoCoins},
            {"hintsBought", {{"letter", count(bought, Hint::Letter)}, {"word", count(bought, Hint::Word)}}},
            {"hintsUsed", {{"letter", count(used, Hint::Letter)}, {"word", count(used, Hint::Word)}}},
            {"restarts", restarts}};
}

}  // namespace glyphora

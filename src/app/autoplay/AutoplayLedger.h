#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace glyphora {

/// What the autoplayer did and what it therefore expects of the player's data: levels solved per
/// pack, coins from extra words and watched videos, hints bought and spent. Check compares that with
/// the stored progress, balance, hint stocks and played-level records; a fault the autoplayer met on
/// the way (a restored level that lost words, an ad out of place) is kept with them.
class AutoplayLedger {
public:
    enum class Hint { Letter, Word };

    /// The player's data before the first move; later calls (after a restart) keep the first values.
    void Begin();
    /// The first time a pack is played: its progress and records then.
    void BeginPack(const std::string& packId);

    void LevelSolved(const std::string& packId) { ++solved[packId]; }
    /// The player reset the pack's progress to play it again: it is counted afresh from its next play.
    void PackReset(const std::string& packId);
    void ExtraWord(int32_t letters);
    void HintBought(Hint hint, int32_t price);
    void HintUsed(Hint hint);
    void VideoWatched(int32_t coins);
    void Restarted() { ++restarts; }
    void Fault(std::string what) { faults.push_back(std::move(what)); }

    int32_t ExpectedCoins() const { return startCoins + extraCoins + videoCoins - spentCoins; }
    int32_t ExpectedHints(Hint hint) const;
    int Solved() const;

    /// Faults of the run, with every difference between the ledger and the player's data now.
    std::vector<std::string> Check() const;
    /// The counts, for the run's summary line.
    nlohmann::ordered_json Summary() const;

private:
    bool begun = false;
    int32_t startCoins = 0;
    std::map<Hint, int32_t> startHints;
    std::map<std::string, int32_t> startProgress;
    // The level numbers holding a played-level record, by pack.
    std::map<std::string, std::set<int32_t>> startRecords;
    std::map<std::string, int32_t> solved;
    int32_t replayed = 0;
    int32_t extraWords = 0;
    int32_t extraCoins = 0;
    int32_t videos = 0;
    int32_t videoCoins = 0;
    int32_t spentCoins = 0;
    std::map<Hint, int32_t> bought;
    std::map<Hint, int32_t> used;
    int32_t restarts = 0;
    std::vector<std::string> faults;
};

}  // namespace glyphora

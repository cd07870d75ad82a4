#pragma once

// The coin ledger of the crash-safety run: what the player holds after each kill must be what the store
// held after the previous kill plus the moves the autoplayer journaled since (AutoplayJournal), every one
// of them landed in full but the last, which may have landed as far as any of its honest steps.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace glyphora::crash {

/// What the player holds that the journaled moves change: the coins owned (balance, coins in flight and
/// the owed coin delivery) and the two hint stocks.
struct Holdings {
    int32_t coins = 0;
    int32_t letterHints = 0;
    int32_t wordHints = 0;

    friend bool operator==(const Holdings&, const Holdings&) = default;
};

/// The hints a level has spent.
struct HintsUsed {
    int32_t letter = 0;
    int32_t word = 0;

    friend bool operator==(const HintsUsed&, const HintsUsed&) = default;
};

/// One line of the journal: an extra word about to be traced, a hint button about to be pressed (`price`
/// paid for a hint bought at the press, 0 when one is spent from the stock) or a video about to be asked
/// for, on the pack's level `level` (its progress) in the play `game` (its game id).
struct JournaledMove {
    std::string move;
    std::string pack;
    int32_t level = 0;
    std::string game;
    std::string word;
    int32_t coins = 0;
    int32_t price = 0;

    /// std::invalid_argument for a line the autoplayer does not write.
    static JournaledMove FromJson(const nlohmann::json& line);
};

/// A pack's saved level as the store shows it: its play's game id, its extra words in order and the hints
/// it has spent.
struct SavedLevel {
    std::string pack;
    int32_t level = 0;
    std::string game;
    std::vector<std::string> extraWords;
    HintsUsed hintsUsed;
};

class CoinLedger {
public:
    explicit CoinLedger(Holdings start) : holdings(start) {}

    /// Takes the moves journaled since the last call and what the store shows after a kill. Every move
    /// but the last one landed in full; the last one (when `lastMayBePartial`) landed as far as one of its
    /// steps, each a transaction of the game: nothing, or its coins with the word it found (an extra word,
    /// a video's owed coins), or a bought hint and then its spending with what it showed. The holdings
    /// must be exactly those of one such history, and each saved level must hold exactly the extra words
    /// and hint spendings that history landed on its play. Returns a line per fault; none when every coin and
    /// hint is explained.
    std::vector<std::string> Account(const std::vector<JournaledMove>& moves, const Holdings& now,
                                     const std::vector<SavedLevel>& saved, bool lastMayBePartial = true);

    const Holdings& Now() const { return holdings; }

private:
    struct LevelLanded {
        std::vector<std::string> extraWords;
        HintsUsed hintsUsed;
    };

    /// What the moves landed on each play of a level, by its game id.
    std::map<std::string, LevelLanded> landed;
    Holdings holdings;
};

}  // namespace glyphora::crash

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CrashLedger.h"

namespace glyphora::crash {
namespace {

const Holdings START{100, 3, 2};

JournaledMove ExtraWord(const std::string& word) {
    return {"extraWord", "animals", 1, "play-1", word, static_cast<int32_t>(word.size()), 0};
}
JournaledMove LetterHint(int32_t price) {
    return {"letterHint", "animals", 1, "play-1", "", 0, price};
}
JournaledMove Video() {
    return {"watchVideo", "animals", 1, "play-1", "", 60, 0};
}

// What the store may show after a kill, given the moves journaled since the start: every honest
// interleaving of the last move's transactions passes, and a coin or hint lost or paid twice fails.
TEST(CrashLedger, ExplainsEveryHonestStateOfAKillAndRefusesALostOrDoubledCoin) {
    struct Case {
        const char* name;
        std::vector<JournaledMove> moves;
        Holdings now;
        std::vector<std::string> extraWords;
        HintsUsed hintsUsed;
        bool honest;
    };
    const std::vector<JournaledMove> wordThenPurchase = {ExtraWord("cat"), LetterHint(100)};
    const std::vector<Case> cases = {
        {"nothing journaled, nothing changed", {}, START, {}, {}, true},
        {"a coin from nowhere", {}, {101, 3, 2}, {}, {}, false},
        {"the extra word not traced yet", {ExtraWord("cat")}, START, {}, {}, true},
        {"the extra word with its coins", {ExtraWord("cat")}, {103, 3, 2}, {"cat"}, {}, true},
        {"the extra word saved without its coins", {ExtraWord("cat")}, START, {"cat"}, {}, false},
        {"the extra word's coins without the word", {ExtraWord("cat")}, {103, 3, 2}, {}, {}, false},
        {"the extra word paid twice", {ExtraWord("cat")}, {106, 3, 2}, {"cat"}, {}, false},
        {"the purchase not begun", wordThenPurchase, {103, 3, 2}, {"cat"}, {}, true},
        {"the hint bought, not yet spent", wordThenPurchase, {3, 4, 2}, {"cat"}, {}, true},
        {"the hint bought and spent", wordThenPurchase, {3, 3, 2}, {"cat"}, {1, 0}, true},
        {"paid without a hint", wordThenPurchase, {3, 3, 2}, {"cat"}, {}, false},
        {"a hint without its payment", wordThenPurchase, {103, 4, 2}, {"cat"}, {}, false},
        {"an earlier move that did not land", wordThenPurchase, {0, 4, 2}, {}, {}, false},
        {"a hint spent from the stock", {LetterHint(0)}, {100, 2, 2}, {}, {1, 0}, true},
        {"a hint gone from the stock without showing", {LetterHint(0)}, {100, 2, 2}, {}, {}, false},
        {"the video asked for", {Video()}, {160, 3, 2}, {}, {}, true},
        {"the video paid twice", {Video()}, {220, 3, 2}, {}, {}, false},
        {"a video lost before the next move", {Video(), ExtraWord("cat")}, {103, 3, 2}, {"cat"}, {}, false},
    };
    for (const Case& c : cases) {
        CoinLedger ledger(START);
        const std::vector<std::string> faults =
            ledger.Account(c.moves, c.now, {SavedLevel{"animals", 1, "play-1", c.extraWords, c.hintsUsed}});
        EXPECT_EQ(faults.empty(), c.honest) << c.name << (faults.empty() ? "" : ": " + faults.front());
    }
}

// The ledger carries over from kill to kill: a hint bought just before one kill is spent from the stock
// in the next run; a new play of the level (a lost time challenge played again) starts with nothing
// landed on it; a run that ends by itself must have landed its last move in full.
TEST(CrashLedger, CarriesWhatAKillLeftIntoTheNextRun) {
    CoinLedger ledger(START);
    EXPECT_TRUE(
        ledger.Account({LetterHint(100)}, {0, 4, 2}, {SavedLevel{"animals", 1, "play-1", {}, {}}}).empty());
    EXPECT_TRUE(
        ledger.Account({LetterHint(0)}, {0, 3, 2}, {SavedLevel{"animals", 1, "play-1", {}, {1, 0}}}).empty());
    EXPECT_EQ(ledger.Now(), (Holdings{0, 3, 2}));

    EXPECT_TRUE(ledger.Account({}, {0, 3, 2}, {SavedLevel{"animals", 1, "play-2", {}, {}}}).empty());
    EXPECT_FALSE(ledger.Account({}, {0, 3, 2}, {SavedLevel{"animals", 1, "play-1", {}, {}}}).empty());
    EXPECT_FALSE(ledger.Account({ExtraWord("cat")}, {0, 3, 2}, {}, false).empty());
}

}  // namespace
}  // namespace glyphora::crash

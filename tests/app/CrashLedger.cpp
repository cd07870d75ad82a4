/*
 * Checks holdings and saved levels after a kill against the moves journaled before it. A move is
 * parsed from JSON, then expanded into the states it can leave behind. Account lands the earlier
 * moves in full, picks the state of the last move that matches the coins and hints seen, and then
 * compares the words and spent hints of the saved levels. Totals per play are kept between calls,
 * so calls must follow the order of the kills.
 */
#include "CrashLedger.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace glyphora::crash {
namespace {

/// One transaction of a move: what it changes of the holdings and of its level.
struct Step {
    // Counted from before the move, not from the previous step. A letter hint bought for 100 gives
    // {0, 0, 0}, then {-100, 1, 0}, then {-100, 0, 0}, so the last step alone carries the whole
    // move.
    Holdings change;
    bool extraWord = false;
    HintsUsed used;
};

Holdings Plus(Holdings sum, const Holdings& change) {
    sum.coins += change.coins;
    sum.letterHints += change.letterHints;
    sum.wordHints += change.wordHints;
    return sum;
}

/// The move's steps in the order they land, from nothing landed to all of it.
std::vector<Step> Steps(const JournaledMove& move) {
    if (move.move == "extraWord" || move.move == "watchVideo") {
        return {Step{}, Step{{move.coins, 0, 0}, move.move == "extraWord", {}}};
    }
    const bool letter = move.move == "letterHint";
    const auto stock = [letter](int32_t coins, int32_t hints) {
        return letter ? Holdings{coins, hints, 0} : Holdings{coins, 0, hints};
    };
    const HintsUsed spent = letter ? HintsUsed{1, 0} : HintsUsed{0, 1};
    if (move.price == 0) {
        return {Step{}, Step{stock(0, -1), false, spent}};
    }
    // The button's purchase lands first, then the spending of the hint it bought.
    return {Step{}, Step{stock(-move.price, 1), false, {}}, Step{stock(-move.price, 0), false, spent}};
}

std::string Text(const Holdings& holdings) {
    return "{" + std::to_string(holdings.coins) + " coins, " + std::to_string(holdings.letterHints) +
           " letter hints, " + std::to_string(holdings.wordHints) + " word hints}";
}

std::string Text(const HintsUsed& used) {
    return std::to_string(used.letter) + " letter and " + std::to_string(used.word) + " word hints";
}

std::string Text(const std::vector<std::string>& words) {
    std::string text = "[";
    for (const std::string& word : words) {
        // The opening bracket makes the length 1, so the first word gets no space before it, as in
        // "[cat dog]".
        text += (text.size() > 1 ? " " : "") + word;
    }
    return text + "]";
}

}  // namespace

// Reads just the fields this kind of move needs; the rest keep their defaults, such as a price of
// 0. A missing or wrongly typed field is rethrown as std::invalid_argument, the type an unknown
// move also raises, so callers have one exception to handle for both.
JournaledMove JournaledMove::FromJson(const nlohmann::json& line) {
    JournaledMove move;
    try {
        move.move = line.at("move").get<std::string>();
        move.pack = line.at("pack").get<std::string>();
        move.level = line.at("level").get<int32_t>();
        move.game = line.at("game").get<std::string>();
        if (move.move == "extraWord") {
            move.word = line.at("word").get<std::string>();
            move.coins = line.at("coins").get<int32_t>();
        } else if (move.move == "watchVideo") {
            move.coins = line.at("coins").get<int32_t>();
        } else if (move.move == "letterHint" || move.move == "wordHint") {
            move.price = line.at("price").get<int32_t>();
        } else {
            throw std::invalid_argument("unknown move " + move.move);
        }
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(std::string("a journal line the autoplayer does not write: ") +
                                    error.what());
    }
    return move;
}

std::vector<std::string> CoinLedger::Account(const std::vector<JournaledMove>& moves, const Holdings& now,
                                             const std::vector<SavedLevel>& saved, bool lastMayBePartial) {
    std::vector<std::string> faults;
    Holdings expected = holdings;
    const auto land = [&](const JournaledMove& move, const Step& step) {
        expected = Plus(expected, step.change);
        LevelLanded& level = landed[move.game];
        if (step.extraWord) {
            level.extraWords.push_back(move.word);
        }
        level.hintsUsed.letter += step.used.letter;
        level.hintsUsed.word += step.used.word;
    };
    // Writing i + 1 < size() keeps an empty list from wrapping the unsigned size() - 1 into a huge
    // bound.
    for (std::size_t i = 0; i + 1 < moves.size(); ++i) {
        land(moves[i], Steps(moves[i]).back());
    }
    if (moves.empty()) {
        if (expected != now) {
            faults.push_back("the holdings went from " + Text(expected) + " to " + Text(now) +
                             " without a journaled move");
        }
    } else {
        const JournaledMove& last = moves.back();
        std::vector<Step> steps = Steps(last);
        if (!lastMayBePartial) {
            // Steps returns at least two entries, so end() - 1 is valid; what stays is the
            // complete landing.
            steps.erase(steps.begin(), steps.end() - 1);
        }
        // Coins and hint stocks choose the step; the words and spent hints it carries are checked
        // afterwards. From {100, 3, 2} with "cat" worth 3 coins, {103, 3, 2} picks the landed
        // step, so the saved level must hold "cat", while {100, 3, 2} picks the empty step, so it
        // must not.
        const auto step = std::find_if(steps.begin(), steps.end(),
                                       [&](const Step& each) { return Plus(expected, each.change) == now; });
        if (step == steps.end()) {
            std::string accepted;
            for (const Step& each : steps) {
                accepted += (accepted.empty() ? "" : " or ") + Text(Plus(expected, each.change));
            }
            faults.push_back("the holdings are " + Text(now) + " where " + std::to_string(moves.size()) +
                             " journaled moves, the last a " + last.move + " on level " +
                             std::to_string(last.level) + " of " + last.pack + ", leave " + accepted);
        } else {
            land(last, *step);
        }
    }
    // The store's figures are taken over even after a fault, so the next call does not report the
    // same difference in holdings again.
    holdings = now;
    for (const SavedLevel& level : saved) {
        const auto found = landed.find(level.game);
        // A play without landed moves is expected to hold no extra words and no spent hints.
        const LevelLanded expectedThere = found != landed.end() ? found->second : LevelLanded{};
        const std::string where = "the saved level " + std::to_string(level.level) + " of " + level.pack;
        if (level.extraWords != expectedThere.extraWords) {
            faults.push_back(where + " holds the extra words " + Text(level.extraWords) +
                             " where the journal landed " + Text(expectedThere.extraWords));
        }
        if (level.hintsUsed != expectedThere.hintsUsed) {
            faults.push_back(where + " has spent " + Text(level.hintsUsed) + " where the journal spent " +
                             Text(expectedThere.hintsUsed));
        }
    }
    return faults;
}

}  // namespace glyphora::crash

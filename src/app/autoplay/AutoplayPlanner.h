#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/generation/SeededRandom.h"

namespace glyphora {

/// What the autoplayer does next on a level.
enum class AutoplayMove {
    /// Traces the next unfound level word.
    Word,
    /// Traces three or four letters that make no word.
    NonWord,
    /// Traces two letters: too short to be tested.
    TooShort,
    /// Traces a dictionary word the board holds besides its level words.
    ExtraWord,
    /// Presses the letter-hint button (buying a hint in its shop when none is left).
    LetterHint,
    /// Presses the word-hint button (likewise).
    WordHint,
    /// Sends the game to the background halfway through a word's trace.
    PauseMidTrace,
    /// Watches a rewarded video from the coin shop.
    WatchVideo,
    /// Closes the game and starts it again on the same data, then goes on with the level.
    Restart,
};

std::string_view MoveName(AutoplayMove move);

/// Chooses the autoplayer's moves. Without a seed every move is a level word (the plain run); with one
/// the variations come now and then from a generator of that seed, so a run is reproducible.
class AutoplayPlanner {
public:
    explicit AutoplayPlanner(std::optional<int32_t> seed);

    AutoplayMove Next();
    bool Varies() const { return random.has_value(); }

private:
    std::optional<SeededRandom> random;
};

}  // namespace glyphora

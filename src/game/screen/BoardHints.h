#pragma once

#include <cstddef>
#include <optional>

namespace glyphora {

class GameBoard;
class LevelWord;

/// The letter and word hints of one board. A letter hint marks the next unmarked letter of the word
/// it works on (the first unfound word, kept until a level word is accepted), and the hint that would
/// mark the word's last letter finds the word instead; a word hint finds the first unfound word that
/// no letter hint has touched (the first unfound word when every one has been touched). Each spends
/// one owned hint, counts in the level's statistics and raises the board's HintUsedEvent. Main thread
/// only.
class BoardHints {
public:
    explicit BoardHints(GameBoard& board) : board(board) {}

    /// True when a letter hint was spent; false (nothing spent) without hints, without an unfound
    /// word, or when every letter of the word is marked already.
    bool OnLetterBonusClicked();
    /// True when a word hint was spent; false without hints or without an unfound word.
    bool OnWordBonusClicked();
    /// Some letter of the word lies on a hinted cell.
    bool HasHintedLetters(const LevelWord& word) const;

    /// A level word was accepted, or a new level was laid out: the next letter hint picks its word anew.
    void ClearWordToHint() { wordToHint.reset(); }
    /// The word letter hints work on, or null.
    const LevelWord* WordToHint() const;

private:
    std::optional<std::size_t> FirstUnfound() const;

    GameBoard& board;
    std::optional<std::size_t> wordToHint;  // index into the board's level words
};

}  // namespace glyphora

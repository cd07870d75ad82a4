/*
 * Chooses what a letter or word hint reveals and spends it. Both clicks settle on a target before
 * touching the player's stock, so a click that returns false costs nothing. Letter hints stay with
 * one remembered word; word hints search the list afresh each time. Marks belong to board cells,
 * not to words, and are read back from the board.
 */
#include "game/screen/BoardHints.h"

#include <vector>

#include "data/player/DataManager.h"
#include "data/records/PlayedLevelAnalyst.h"
#include "game/screen/GameBoard.h"

namespace glyphora {

const LevelWord* BoardHints::WordToHint() const {
    const std::vector<LevelWord>& words = board.LevelWords();
    // An index, not a pointer, is remembered, and it is checked against the current list: index 5
    // in a list of 4 words gives null.
    return wordToHint && *wordToHint < words.size() ? &words[*wordToHint] : nullptr;
}

std::optional<std::size_t> BoardHints::FirstUnfound() const {
    const std::vector<LevelWord>& words = board.LevelWords();
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!board.IsFound(words[i])) {
            return i;
        }
    }
    return std::nullopt;
}

bool BoardHints::HasHintedLetters(const LevelWord& word) const {
    for (const Letter& letter : word.Letters()) {
        if (board.IsHinted(letter.Position())) {
            return true;
        }
    }
    return false;
}

bool BoardHints::OnLetterBonusClicked() {
    if (DataManager::LetterBonusAmount() <= 0) {
        return false;
    }
    if (WordToHint() == nullptr) {
        wordToHint = FirstUnfound();
    }
    const LevelWord* word = WordToHint();
    if (word == nullptr) {
        return false;
    }
    const std::vector<Letter>& letters = word->Letters();
    std::size_t next = 0;
    // Finds the first unmarked letter, not the number of marks: with letters 0 and 2 marked,
    // `next` stops at 1.
    while (next < letters.size() && board.IsHinted(letters[next].Position())) {
        ++next;
    }
    if (next == letters.size()) {
        return false;
    }
    if (PlayedLevelAnalyst* analyst = board.Analyst()) {
        analyst->LetterBonusUsed();
    }
    DataManager::SetLetterBonusAmount(DataManager::LetterBonusAmount() - 1);
    // In a word of 4 letters with the first 3 marked, `next` is 3 and 3 + 1 equals 4, so the word
    // is found.
    if (next + 1 == letters.size()) {
        // The last letter: the hint finds the whole word instead of marking it.
        const LevelWord& found = *word;
        wordToHint.reset();
        board.SelectWord(found);
    } else {
        board.Hint(letters[next].Position());
    }
    board.HintUsedEvent.Raise();
    return true;
}

bool BoardHints::OnWordBonusClicked() {
    if (DataManager::WordBonusAmount() <= 0) {
        return false;
    }
    const std::vector<LevelWord>& words = board.LevelWords();
    const LevelWord* target = nullptr;
    for (const LevelWord& word : words) {
        if (board.IsFound(word)) {
            continue;
        }
        // The first unfound word is only a fallback. If words 2 and 4 are unfound and only 2 is
        // touched, 4 is chosen; if both are touched, 2 stays.
        if (target == nullptr) {
            target = &word;
        }
        if (!HasHintedLetters(word)) {
            target = &word;
            break;
        }
    }
    if (target == nullptr) {
        return false;
    }
    board.HintUsedEvent.Raise();
    if (PlayedLevelAnalyst* analyst = board.Analyst()) {
        analyst->WordBonusUsed();
    }
    DataManager::SetWordBonusAmount(DataManager::WordBonusAmount() - 1);
    board.SelectWord(*target);
    return true;
}

}  // namespace glyphora

#pragma once

#include "core/words/WordsDataManager.h"
#include "engine/routine/Routine.h"

namespace glyphora {

/// Loads the dictionary of the current language from its shipped word files, on frame-stepped
/// routines read through FileLoader (which must be configured). Main thread only; the dictionary must
/// outlive the routines.
class WordsParser {
public:
    explicit WordsParser(WordsDataManager& dictionary) : dictionary(dictionary) {}
    /// On the shared dictionary.
    WordsParser() : WordsParser(WordsDataManager::Instance()) {}

    /// Clears the dictionary, then LoadFrequencies and LoadGameWords, each to its end. A file that cannot
    /// be read (logged and reported by FileLoader) adds nothing and the next step still runs.
    Routine LoadWords();
    /// "frequencies" ".txt", scrambled: its words become accepted words (LoadFrequenciesFromText).
    Routine LoadFrequencies();
    /// "game_words" ".txt", scrambled: its game words, those missing from the frequency list twice
    /// (LoadGameWordsFromText). Runs after LoadFrequencies on a cleared dictionary, as LoadWords does.
    Routine LoadGameWords();

private:
    WordsDataManager& dictionary;
};

}  // namespace glyphora

#pragma once

#include "core/words/WordsDataManager.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace glyphora {

/// The seed every frequency load gives the engine's global random generator.
constexpr uint32_t PARSER_RANDOM_SEED = 40137480;

/// Adds the words of a frequency file's unscrambled UTF-8 text to `dictionary` as accepted words
/// (repeats once). The global random generator is re-seeded with PARSER_RANDOM_SEED and left where
/// Range(n), Range(n - 1), ..., Range(2) leave it for the file's n lines, so after a load it stands
/// where every load of that file leaves it. A text that is not UTF-8 is logged as an error, adds
/// nothing and leaves the generator alone.
void LoadFrequenciesFromText(WordsDataManager& dictionary, std::string_view text);

/// Adds the game words of a game-word file's unscrambled UTF-8 text in file order; those the dictionary
/// does not accept yet (which, after LoadFrequenciesFromText on a cleared dictionary, are the ones
/// missing from the frequency list) are added once more after all of them, so they stand twice in their
/// length list, and named in one warning. A text that is not UTF-8 is logged as an error and adds nothing.
void LoadGameWordsFromText(WordsDataManager& dictionary, std::string_view text);

/// Fills `dictionary` from the texts of a language's frequency and game-word files, replacing what it
/// held: Clear, then the two loads above. An absent text stands for a file that could not be read, so
/// the game still starts with what is left.
void LoadWordsFromTexts(WordsDataManager& dictionary, std::optional<std::string_view> frequenciesText,
                        std::optional<std::string_view> gameWordsText);

}  // namespace glyphora

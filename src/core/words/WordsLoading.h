#pragma once

#include "core/words/WordsDataManager.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace glyphora {

/// Seed of the shuffle that precedes the frequency sort. A local std::mt19937 carries it until the
/// engine's global random generator exists; the load then re-seeds and advances that one instead.
constexpr uint32_t PARSER_RANDOM_SEED = 40137480;

/// Fills `dictionary` from the unscrambled UTF-8 texts of a language's frequency and game-word files,
/// replacing what it held. An absent text stands for a file that could not be read; a text that is not
/// UTF-8 is logged as an error and treated the same, so the game still starts with what is left.
///
/// Frequency records are shuffled, stably sorted by frequency (highest first), stripped of repeats and
/// added as accepted words. Game words are then added in file order; those missing from the
/// frequency list are added once more after all of them (so they stand twice in their length list)
/// and named in one warning.
void LoadWordsFromTexts(WordsDataManager& dictionary, std::optional<std::string_view> frequenciesText,
                        std::optional<std::string_view> gameWordsText);

}  // namespace glyphora

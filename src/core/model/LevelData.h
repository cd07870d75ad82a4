#pragma once

#include "core/model/LevelWord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace glyphora {

class PlayedLevelAnalyst;

/// One composed level: a gridDimen × gridDimen board whose cells are covered by the letters of `words`,
/// the pack word hidden in it (empty when the level has none) and the statistics collector of its play.
/// Immutable after construction. Copies share the collector, which the board feeds during play.
/// Main thread only.
class LevelData {
public:
    /// Stores the values, then lets `analytic` (when present) record the word count and mean length.
    LevelData(int32_t gridDimen, std::vector<LevelWord> words, std::u16string packWord,
              std::shared_ptr<PlayedLevelAnalyst> analytic);

    int32_t GridDimen() const { return gridDimen; }
    /// In the order composition produced them.
    const std::vector<LevelWord>& Words() const { return words; }
    const std::u16string& PackWord() const { return packWord; }
    /// May be null (a level built without statistics).
    const std::shared_ptr<PlayedLevelAnalyst>& Analytic() const { return analytic; }

    /// For logs: the dimension, a blank, and the words' text forms joined by ", ".
    std::string ToString() const;

private:
    int32_t gridDimen;
    std::vector<LevelWord> words;
    std::u16string packWord;
    std::shared_ptr<PlayedLevelAnalyst> analytic;
};

}  // namespace glyphora

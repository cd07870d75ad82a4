#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace glyphora {

/// The allowed lengths of a level's words (the pack word is exempt).
class WordSizeLimits {
public:
    WordSizeLimits() = default;
    WordSizeLimits(int32_t minWordSize, int32_t maxWordSize)
        : maxWordSize(maxWordSize), minWordSize(minWordSize) {}

    int32_t MaxWordSize() const { return maxWordSize; }
    int32_t MinWordSize() const { return minWordSize; }

    /// "Min 3 Max 5"
    std::string ToString() const;

    friend bool operator==(const WordSizeLimits&, const WordSizeLimits&) = default;
    /// Persisted as {maxWordSize, minWordSize}; from_json throws JsonFormatError like the descriptor's.
    friend void to_json(nlohmann::json& json, const WordSizeLimits& limits);
    friend void from_json(const nlohmann::json& json, WordSizeLimits& limits);

private:
    int32_t maxWordSize = 0;
    int32_t minWordSize = 0;
};

/// A board size with its word limits: one entry of the level managers' table.
class StaticLevelDescriptor {
public:
    StaticLevelDescriptor() = default;
    StaticLevelDescriptor(int32_t boardDimen, WordSizeLimits wordSizeLimits)
        : boardDimen(boardDimen), wordSizeLimits(wordSizeLimits) {}

    int32_t BoardDimen() const { return boardDimen; }
    const WordSizeLimits& GetWordSizeLimits() const { return wordSizeLimits; }

    friend bool operator==(const StaticLevelDescriptor&, const StaticLevelDescriptor&) = default;

protected:
    int32_t boardDimen = 0;
    WordSizeLimits wordSizeLimits;
};

/// Everything generation needs to know about one level: board size, word limits, how deep into the
/// easy-to-hard word lists to draw (gradation 1 to 5) and a salt that varies the words per player.
class LevelDescriptor : public StaticLevelDescriptor {
public:
    LevelDescriptor() = default;
    LevelDescriptor(int32_t boardDimen, WordSizeLimits wordSizeLimits, int32_t difficultyGradation,
                    int32_t wordListSeedSalt)
        : StaticLevelDescriptor(boardDimen, wordSizeLimits),
          difficultyGradation(difficultyGradation),
          wordListSeedSalt(wordListSeedSalt) {}
    LevelDescriptor(const StaticLevelDescriptor& base, int32_t difficultyGradation, int32_t wordListSeedSalt)
        : StaticLevelDescriptor(base),
          difficultyGradation(difficultyGradation),
          wordListSeedSalt(wordListSeedSalt) {}

    int32_t DifficultyGradation() const { return difficultyGradation; }
    int32_t WordListSeedSalt() const { return wordListSeedSalt; }

    /// "BoardDimen 5 | WordSizeLimints Min 3 Max 7 | DifficultyGradation 2" (the spelling is the log's own).
    std::string ToString() const;

    friend bool operator==(const LevelDescriptor&, const LevelDescriptor&) = default;
    /// Persisted as boardDimen, wordSizeLimits {maxWordSize, minWordSize}, difficultyGradation,
    /// wordListSeedSalt. from_json throws JsonFormatError (core/model/JsonFields.h) for a missing or
    /// mistyped field and then leaves `descriptor` unchanged.
    friend void to_json(nlohmann::json& json, const LevelDescriptor& descriptor);
    friend void from_json(const nlohmann::json& json, LevelDescriptor& descriptor);

private:
    int32_t difficultyGradation = 0;
    int32_t wordListSeedSalt = 0;
};

}  // namespace glyphora

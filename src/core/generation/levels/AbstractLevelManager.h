#pragma once

#include "core/generation/LevelDescriptor.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace glyphora {

/// A difficulty policy: for the next level of a pack it chooses the board dimension, the word-length limits
/// and the word difficulty gradation. Every policy maps a local difficulty in [0, 1] onto one fixed table of
/// board sizes and onto the gradations through two exponents of remote configuration; they differ in how
/// they reach the local difficulty.
///
/// Managers are made once (the composer's registry) and live for the run. Remote values come through
/// LevelManagersConfig, pack queries through PacksDataManager, the player's id through DataManager; those
/// must be set up before a descriptor is asked for. Main thread only.
class AbstractLevelManager {
public:
    static constexpr int32_t DIFFICULTY_GRADATIONS_NUMBER = 5;
    /// Steps of the scale that a corrected difficulty is cut into; the table has fewer entries, so the last
    /// entry covers everything from 6/11 up.
    static constexpr int32_t DescriptorScaleCalculation = 11;
    /// The lowest gradation a manager hands out.
    static constexpr int32_t MIN_DIFFICULTY_GRADATION = 2;

    static constexpr std::string_view STATIC_DESCRIPTOR_CORRECTION_EXP_KEY =
        "static_descriptor_correction_exp";
    static constexpr std::string_view WORDS_DIFFICULTY_CORRECTION_EXP_KEY = "words_difficulty_correction_exp";

    /// Board sizes from the easiest to the hardest, with their word lengths.
    static inline const std::array<StaticLevelDescriptor, 7> StaticLevelDescriptors{
        StaticLevelDescriptor(3, WordSizeLimits(3, 5)), StaticLevelDescriptor(4, WordSizeLimits(3, 6)),
        StaticLevelDescriptor(5, WordSizeLimits(3, 7)), StaticLevelDescriptor(6, WordSizeLimits(3, 8)),
        StaticLevelDescriptor(7, WordSizeLimits(3, 9)), StaticLevelDescriptor(8, WordSizeLimits(3, 10)),
        StaticLevelDescriptor(8, WordSizeLimits(3, 12))};

    virtual ~AbstractLevelManager() = default;

    /// The descriptor of the pack's next level.
    virtual LevelDescriptor GetLevelDescriptor(std::string_view packId) = 0;
    /// The salt that varies the words of that global level; 0 unless a manager varies them per player.
    virtual int32_t GetWordListSeedSalt(int32_t globalLevel) const;
    /// Whether the manager is a developer's tool that should never be live.
    virtual bool IsDebug() const { return false; }
    /// The id remote configuration chooses the manager by; also recorded with every played level.
    virtual std::string_view LevelManagerId() const = 0;

    /// The table entry for a local difficulty: the difficulty raised to StaticDescriptorCorrectionExp
    /// (a 64-bit power, then single precision), clamped to [0, 1] and cut into DescriptorScaleCalculation
    /// steps. Reads the exponent now.
    static StaticLevelDescriptor GetStaticLevelDescriptor(float dec);
    /// The gradation 2 to 5 of a local difficulty: the difficulty raised to WordDifficultyCorrectionExp,
    /// clamped to [0, 1], times 5, truncated, plus one. Reads the exponent now.
    static int32_t GetDifficultyGradation(float localDifficulty);

    /// The two exponents, read from remote configuration at every call.
    static float StaticDescriptorCorrectionExp();
    static float WordDifficultyCorrectionExp();

    /// The value limited to [0, 1]; a NaN (a negative remote value under a fractional power) counts as 0,
    /// so a wrong remote value gives the easiest level instead of an undefined table index.
    static float Clamp01(float value);
};

}  // namespace glyphora

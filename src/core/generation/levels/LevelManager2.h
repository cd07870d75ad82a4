#pragma once

#include "core/generation/levels/AbstractLevelManager.h"

namespace glyphora {

/// Difficulty by pack: every pack starts from a base that grows with the pack's position (until a cap) and
/// rises inside the pack with the share of its levels solved, faster in later packs. Its five remote values
/// are read once per run, at the first use of the type.
class LevelManager2 : public AbstractLevelManager {
public:
    static constexpr std::string_view PER_PACK_ACCELERATION_KEY = "lm2_difficulty_per_pack_acceleration";
    static constexpr std::string_view PER_PACK_LEVEL_ACCELERATION_KEY =
        "lm2_difficulty_per_pack_level_acceleration";
    static constexpr std::string_view PER_PACK_EXP_KEY = "lm2_difficulty_per_pack_exp";
    static constexpr std::string_view PER_PACK_LOW_RESTRICTION_KEY =
        "lm2_difficulty_per_pack_low_restriction";
    static constexpr std::string_view PER_PACK_INSIDE_CORRECTION_EXP_KEY =
        "lm2_difficulty_per_pack_inside_correction_exp";

    /// The remote values of the formula.
    struct Settings {
        float acceleration;       ///< base growth per pack
        float levelAcceleration;  ///< growth inside a pack, per pack number
        float packExp;            ///< exponent of the pack base
        float lowRestriction;     ///< cap of acceleration × pack number
        float insideExp;          ///< exponent of the growth inside the pack
    };

    /// The table entry and the gradation of GetLocalDifficulty; salt GetWordListSeedSalt (0) of the pack's
    /// next global level.
    LevelDescriptor GetLevelDescriptor(std::string_view packId) override;
    std::string_view LevelManagerId() const override { return "lm2"; }

    /// The pack's position in the catalogue, from 0.
    virtual int32_t GetPackNumber(std::string_view packId);
    /// Levels solved in the pack.
    virtual int32_t GetPackProgress(std::string_view packId);
    /// Levels in the pack; the pack must be in the catalogue (std::invalid_argument otherwise).
    virtual int32_t GetPackLevelsAmount(std::string_view packId);

    /// With a the pack number, b its progress and n its levels: clamp01((b ÷ n × levelAcceleration × (a + 1))
    /// ^ insideExp + min(acceleration × a, lowRestriction) ^ packExp), in single precision except the pack
    /// base's power and the sum. A pack without levels has no inside growth.
    static float LocalDifficulty(int32_t packNumber, int32_t packProgress, int32_t packLevelsAmount,
                                 const Settings& settings);
    /// The five values read now.
    static Settings ReadSettings();

protected:
    /// The descriptor of the values the three pack operations answer for `packId`, with that salt.
    LevelDescriptor PackDescriptor(std::string_view packId, int32_t wordListSeedSalt,
                                   const Settings& settings);
};

}  // namespace glyphora

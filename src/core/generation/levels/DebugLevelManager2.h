#pragma once

#include "core/generation/levels/LevelManager2.h"

namespace glyphora {

/// A developer's view of the "lm2" curve: every request runs the formula over a simulated catalogue of
/// SIMULATED_PACKS packs, writes one debug-log line per simulated level and answers the descriptor of the
/// last one, whatever the pack id. Never meant to be live (IsDebug). Its remote values are read once per
/// run, at the first use of the type.
class DebugLevelManager2 : public LevelManager2 {
public:
    static constexpr int32_t SIMULATED_PACKS = 100;

    /// Runs the simulation; each line reads "LM2 Info for pack P | level L | levelAmount N | globalLevel G
    /// :\n" and the descriptor's text. The pack id is not used.
    LevelDescriptor GetLevelDescriptor(std::string_view packId) override;
    bool IsDebug() const override { return true; }
    std::string_view LevelManagerId() const override { return "debug_lm2"; }

    /// The simulated values of the level being computed.
    int32_t GetPackNumber(std::string_view packId) override;
    int32_t GetPackProgress(std::string_view packId) override;
    int32_t GetPackLevelsAmount(std::string_view packId) override;

    /// Levels of a simulated pack: 6 for pack 0, 8 for pack 1, 10 for every later one.
    static int32_t getPackLevelAmount(int32_t pack);

private:
    int32_t packNumber = 0;
    int32_t packProgress = 0;
    int32_t packLevelsAmount = 0;
};

}  // namespace glyphora

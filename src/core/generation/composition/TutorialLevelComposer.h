#pragma once

#include "core/generation/LevelDescriptor.h"
#include "core/model/LevelData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glyphora {

class CrashReporter;

/// The fixed first level: a 3 × 3 board of three three-letter words, the translations of "Tutorial word
/// 1" to "3", each on its fixed cells. Static; main thread only.
class TutorialLevelComposer {
public:
    static constexpr int32_t gridDimen = 3;
    static constexpr std::array<std::string_view, 3> WORD_TERMS{"Tutorial word 1", "Tutorial word 2",
                                                                "Tutorial word 3"};
    static constexpr std::string_view LEVEL_MANAGER_ID = "tutorial_lm";

    /// The translation of a localization term.
    using Translator = std::function<std::string(std::string_view term)>;

    /// Board 3, words 3 to 3, gradation 1, salt 0.
    static LevelDescriptor Descriptor();

    /// The tutorial level. With a pack id its collector is that pack's next level's (progress and global
    /// level) with manager "tutorial_lm"; without one (the demonstration board) the special collector of
    /// kind "tutorial_game". Throws LevelCompositionError, reported to `crashReporter`, when a translation
    /// is not three letters long.
    static LevelData ComposeLevelData(std::optional<std::string_view> packId, const Translator& translate,
                                      CrashReporter& crashReporter);
};

}  // namespace glyphora

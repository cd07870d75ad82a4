#pragma once

#include "core/model/LetterPosition.h"
#include "core/model/LevelData.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

/// The saved state of a pack level in progress: the level as composed (with its collector, so the
/// statistics go on where they stood) and what the player has found and been hinted so far.
/// Built anew from the running board at each save. Main thread only.
class LevelState {
public:
    /// `accidentallyAppearedWord` is the board's set of extra words found; it is copied into a list in
    /// the set's own order.
    template <std::ranges::input_range ExtraWords>
    LevelState(LevelData levelData, std::vector<std::u16string> levelWords,
               std::vector<LetterPosition> hintedPositions, const ExtraWords& accidentallyAppearedWord)
        : levelData(std::move(levelData)),
          levelWords(std::move(levelWords)),
          accidentallyAppearedWords(std::ranges::begin(accidentallyAppearedWord),
                                    std::ranges::end(accidentallyAppearedWord)),
          hintedPositions(std::move(hintedPositions)) {}

    LevelData levelData;
    /// The level's words found so far, in the order of finding.
    std::vector<std::u16string> levelWords;
    /// Dictionary words outside the level found so far.
    std::vector<std::u16string> accidentallyAppearedWords;
    /// The cells that currently show a letter hint.
    std::vector<LetterPosition> hintedPositions;

    /// {levelData, levelWords, accidentallyAppearedWords, hintedPositions}; see core/model/LevelJson.h.
    /// Throws std::invalid_argument only for a word holding a lone surrogate.
    nlohmann::json ToJson() const;
    std::string ToJsonText() const;

    /// The state saved by ToJson, or std::nullopt (with a warning in the log naming the faulty field)
    /// when the value is not a whole, playable level; hinted cells must lie on the board. Throws nothing
    /// for any input.
    static std::optional<LevelState> FromJson(const nlohmann::json& json);
    /// As FromJson; empty or unparsable text also gives std::nullopt.
    static std::optional<LevelState> FromJsonText(std::string_view text);
};

}  // namespace glyphora

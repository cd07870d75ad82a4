#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/model/LevelData.h"
#include "core/model/LevelState.h"

namespace glyphora {

class CrashReporter;

/// Where the level on the game screen comes from.
enum class LevelSource : int32_t { Daily, Tutorial, Saved, Composed };

struct ChosenLevel {
    LevelData level;
    LevelSource source;
};

/// The level the game screen opens for `packId`, first match wins: the daily level for the daily pack;
/// the tutorial level when the first tutorial was never shown and this is the first pack without
/// progress (its composition reports to `crashReporter`; without one it is not chosen); the saved level
/// in progress; otherwise the pack's next level, newly composed. Throws LevelCompositionError (already
/// reported) when a composition gives up. Main thread only.
ChosenLevel ChooseLevel(std::string_view packId, const std::optional<LevelState>& saved,
                        bool firstTutorialShown, CrashReporter* crashReporter);

/// The first pack of the catalogue with no level solved: where the first tutorial belongs.
bool IsFirstPackUnplayed(std::string_view packId);

}  // namespace glyphora

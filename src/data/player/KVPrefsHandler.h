#pragma once

#include "data/time/Ticks.h"
#include "engine/time/Clock.h"

#include <optional>

namespace glyphora {

class PreferenceStore;

/// The first start of the application, kept as UTC ticks under "FIRST_START_DATE_KEY". Main thread only.
class KVPrefsHandler {
public:
    /// At process start, before anything is shown: records the current UTC time unless a first start is
    /// already recorded.
    static void StartRegister(PreferenceStore& store, const Clock& clock);
    /// The recorded first start; std::nullopt before StartRegister ever ran for this player.
    static std::optional<UtcTickTime> FirstStartDate(const PreferenceStore& store);
};

}  // namespace glyphora

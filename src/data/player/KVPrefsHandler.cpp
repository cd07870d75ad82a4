/*
 * Writes the first-start time once, as ticks, and converts it back on reading; the presence of the
 * key decides both ways, not its value, so even a stored 0 counts as a recorded start.
 */
#include "data/player/KVPrefsHandler.h"

#include "data/player/PlayerDataKeys.h"
#include "platform/store/PreferenceStore.h"

namespace glyphora {

void KVPrefsHandler::StartRegister(PreferenceStore& store, const Clock& clock) {
    if (!store.HasKey(PlayerDataKeys::FIRST_START_DATE_KEY)) {
        store.SetLong(PlayerDataKeys::FIRST_START_DATE_KEY, ToTicks(clock.UtcNow()));
    }
}

std::optional<UtcTickTime> KVPrefsHandler::FirstStartDate(const PreferenceStore& store) {
    if (!store.HasKey(PlayerDataKeys::FIRST_START_DATE_KEY)) {
        return std::nullopt;
    }
    return UtcTimeFromTicks(store.GetLong(PlayerDataKeys::FIRST_START_DATE_KEY, 0));
}

}  // namespace glyphora

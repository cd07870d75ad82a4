// A saved level in progress ("LevelStateFor" + pack id in the store), as the game reads it back when the
// pack is opened again.
#include "FuzzSupport.h"

#include "core/model/LevelState.h"

using namespace glyphora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLogs();
    const std::optional<LevelState> state = LevelState::FromJsonText(fuzz::AsText(data, size));
    if (!state) {
        return 0;
    }
    // What was accepted is saved again at the next found word: it must read back the same.
    const std::string saved = state->ToJsonText();
    const std::optional<LevelState> again = LevelState::FromJsonText(saved);
    fuzz::Expect(again.has_value(), "a state read back is written readable");
    fuzz::Expect(again->ToJsonText() == saved, "a saved state reads back unchanged");
    return 0;
}

#pragma once

#include <string_view>

#include "engine/node/Behaviour.h"
#include "engine/routine/Routine.h"

namespace glyphora {

/// The main scene's guard: a main scene entered without a pack catalogue goes back through the loading
/// sequence, once per process. When the catalogue is still empty after that, the game data could not be
/// loaded: a message names the catalogue file instead of reopening the loading scene for ever.
/// The loading scene opens in place of everything open once the loading scene that opened this one has
/// closed.
/// Main thread only.
class Loader final : public Behaviour {
public:
    static constexpr std::string_view ERROR_TITLE_TERM = "Titles/Data error";
    /// {0}: the catalogue file.
    static constexpr std::string_view ERROR_MESSAGE_TERM = "Messages/Data error";

    /// Whether the guard has reopened the loading scene in this process.
    static bool ReopenedLoading() { return reopenedLoading; }
    static void ResetForTests() { reopenedLoading = false; }

protected:
    void Awake() override;

private:
    /// The loading scene that opened this scene may still be closing: it goes first, so the reopened
    /// one is not closed with it.
    Routine ReopenLoading();
    void ShowDataError();

    static inline bool reopenedLoading = false;
};

}  // namespace glyphora

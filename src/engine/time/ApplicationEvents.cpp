/*
 * Stores a changed pause state and stops the clock before subscribers hear of it.
 */
#include "engine/time/ApplicationEvents.h"

namespace glyphora {

void ApplicationEvents::NotifyPause(bool paused) {
    if (this->paused == paused) {
        return;
    }
    this->paused = paused;
    clock.SetPaused(paused);
    applicationPause.Raise(paused);
}

}  // namespace glyphora

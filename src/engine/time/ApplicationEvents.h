#pragma once

#include "engine/event/Event.h"
#include "engine/time/Clock.h"

namespace glyphora {

/// The application's lifecycle notifications. The app layer calls NotifyPause when the window is
/// minimised or loses focus (and again when it comes back) and NotifyBackKey for the Escape key and the
/// Android back key. Subscribers keep the Subscription tokens (see Subscription). Main thread only.
class ApplicationEvents {
public:
    /// The clock is paused along with the application, so game time stands still in the background.
    /// It must outlive this object.
    explicit ApplicationEvents(Clock& clock) : clock(clock) {}

    /// Raised with true when the application goes to the background, false when it returns. Only real
    /// changes are raised: a second pause in a row is ignored.
    Event<bool> applicationPause;
    /// Raised once per press of the back key.
    Event<> backKey;

    void NotifyPause(bool paused);
    void NotifyBackKey() { backKey.Raise(); }
    bool IsPaused() const { return paused; }

    /// Asks the frame loop to end after the current frame (the back key on the first screen); the
    /// request cannot be taken back.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

private:
    Clock& clock;
    bool paused = false;
    bool quitRequested = false;
};

}  // namespace glyphora

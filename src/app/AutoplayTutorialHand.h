#pragma once

#include <deque>

#include "engine/input/InputEvent.h"

namespace glyphora {

class Game;

/// The autoplayer's way through the tutorials, as a player would go: while a tutorial's overlay stands
/// over the screen it taps the overlay (a tutorial that is not ready yet ignores the tap, so it simply
/// taps again later), or, for the main screen's, the play button the hand points at. Taps are queued
/// for the autoplayer to push, one event a frame.
class AutoplayTutorialHand {
public:
    AutoplayTutorialHand(Game& game, std::deque<InputEvent>& queued) : game(game), queued(queued) {}

    /// Queues a tap and answers true while a tutorial's overlay is up; false when none is.
    bool Step();

private:
    Game& game;
    std::deque<InputEvent>& queued;
};

}  // namespace glyphora

#pragma once

namespace glyphora {

class AutoplayHand;
class Game;

/// The autoplayer's way through the tutorials, as a player would go: while a tutorial's overlay stands
/// over the screen `hand` taps the overlay (a tutorial that is not ready yet ignores the tap, so it is
/// simply tapped again later), or, for the main screen's, the play button the tutorial points at.
/// Answers true while an overlay is up; false when none is.
bool TapThroughTutorial(Game& game, AutoplayHand& hand);

}  // namespace glyphora

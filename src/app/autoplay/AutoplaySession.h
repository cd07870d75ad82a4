#pragma once

#include <functional>
#include <memory>

namespace glyphora {

class AutoPlayer;
class Game;

/// Builds the game anew on the same data (a restart of the application).
using GameFactory = std::function<std::unique_ptr<Game>()>;
/// Runs one frame of the game (the caller paces, draws); false ends the run.
using GameFrame = std::function<bool(Game&)>;

/// Plays until `player` finishes or `frame` ends the run: the player steps before each frame, and
/// whenever it asks for a restart the running game in `game` is destroyed and `makeGame` builds the
/// next one, which the player goes on with.
void RunAutoplay(AutoPlayer& player, std::unique_ptr<Game>& game, const GameFactory& makeGame,
                 const GameFrame& frame);

}  // namespace glyphora

#include "app/autoplay/AutoplaySession.h"

#include "app/AutoPlayer.h"
#include "app/Game.h"

namespace glyphora {

void RunAutoplay(AutoPlayer& player, std::unique_ptr<Game>& game, const GameFactory& makeGame,
                 const GameFrame& frame) {
    player.AllowRestarts();
    while (!player.Finished() && !game->QuitRequested()) {
        if (player.RestartWanted()) {
            // The old game goes first: one game owns the process-wide state at a time.
            game.reset();
            game = makeGame();
            player.Rebind(*game);
        }
        player.Step();
        if (!frame(*game)) {
            return;
        }
    }
}

}  // namespace glyphora

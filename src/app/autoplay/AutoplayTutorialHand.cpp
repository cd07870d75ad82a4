/*
 * Looks up the tutorial overlay by its tag and makes one tap or click per call, so the caller
 * repeats it while it answers true.
 */
#include "app/autoplay/AutoplayTutorialHand.h"

#include "app/Game.h"
#include "app/autoplay/AutoplayHand.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/ui/Button.h"
#include "game/tutorials/MainScreenTutorial.h"
#include "game/tutorials/TutorialSupport.h"
#include "ui/main/PackTile.h"

namespace glyphora {

bool TapThroughTutorial(Game& game, AutoplayHand& hand) {
    const Node* overlay = game.GetWorld().FindWithTag(TutorialSupport::OVERLAY_TAG);
    if (overlay == nullptr) {
        return false;
    }
    // Null for the other tutorials; together with a tile or play button that is not set, that
    // leads to the plain tap below.
    const MainScreenTutorial* main = overlay->GetBehaviour<MainScreenTutorial>();
    const PackTile* tile = main != nullptr ? main->_packTile.Get() : nullptr;
    if (tile != nullptr && tile->playButton != nullptr) {
        hand.Click(tile->playButton->GetNode());
    } else {
        // Low on the overlay, clear of its texts.
        const Rect bounds = overlay->WorldBounds();
        // Centred across, 85% of the way down: on bounds 800 high starting at 0, y is 680.
        hand.Tap({bounds.Center().x, bounds.y + bounds.height * 0.85f});
    }
    return true;
}

}  // namespace glyphora

/*
 * Taps whatever tutorial overlay is up by queuing a press and a release at one point, which is the
 * pack tile's play button when the main-screen tutorial has one.
 */
#include "app/AutoplayTutorialHand.h"

#include "app/Game.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/ui/Button.h"
#include "game/tutorials/MainScreenTutorial.h"
#include "game/tutorials/TutorialSupport.h"
#include "ui/main/PackTile.h"

namespace glyphora {

bool AutoplayTutorialHand::Step() {
    const Node* overlay = game.GetWorld().FindWithTag(TutorialSupport::OVERLAY_TAG);
    if (overlay == nullptr) {
        return false;
    }
    Vec2 tap;
    const MainScreenTutorial* main = overlay->GetBehaviour<MainScreenTutorial>();
    const PackTile* tile = main != nullptr ? main->_packTile.Get() : nullptr;
    if (tile != nullptr && tile->playButton != nullptr) {
        tap = tile->playButton->GetNode().WorldBounds().Center();
    } else {
        // Low on the overlay, clear of its texts.
        const Rect bounds = overlay->WorldBounds();
        // An overlay from y 100 with height 1000 is tapped at y 950, halfway across.
        tap = {bounds.Center().x, bounds.y + bounds.height * 0.85f};
    }
    // The press must enter the queue before its release.
    queued.push_back({InputEventType::PointerDown, tap, {}});
    queued.push_back({InputEventType::PointerUp, tap, {}});
    return true;
}

}  // namespace glyphora

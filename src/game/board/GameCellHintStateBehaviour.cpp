/*
 * Repaints a hinted cell when its animator enters the hint state, since deselecting paints the
 * face white while the hint flag stays set.
 */
#include "game/board/GameCellHintStateBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/node/Node.h"
#include "game/board/GameCell.h"

namespace glyphora {

void GameCellHintStateBehaviour::OnStateEnter(Animator& animator, const std::string&) {
    if (auto* cell = animator.GetNode().GetBehaviour<GameCell>(); cell != nullptr && !cell->IsFound()) {
        cell->UpdateHintColor();
    }
}

}  // namespace glyphora

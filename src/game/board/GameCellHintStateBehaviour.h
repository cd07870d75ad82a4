#pragma once

#include "engine/animation/StateBehaviour.h"

namespace glyphora {

/// On the hint state of the animated cell: entering it restores the hint colour of the cell on the
/// animator's node, unless that cell is found.
class GameCellHintStateBehaviour final : public StateBehaviour {
public:
    void OnStateEnter(Animator& animator, const std::string& stateName) override;
};

}  // namespace glyphora

#pragma once

#include "engine/node/Behaviour.h"

namespace glyphora {

class Node;

/// Settings for a whole subtree: its alpha multiplies that of every node below (on top of the nodes'
/// own transform alpha), `blocksRaycasts` false makes the subtree transparent to ray casts (presses go
/// to what lies behind), and `interactable` false turns off the controls inside (they still take the
/// pointer, so nothing behind them reacts, but do nothing). Groups nest: every enabled group above a
/// node counts. A disabled group counts for nothing.
class GroupAlpha final : public Behaviour {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;

    /// True unless an enabled group on `node` or one of its ancestors says `interactable` false.
    static bool AllowsInteraction(const Node& node);
};

}  // namespace glyphora

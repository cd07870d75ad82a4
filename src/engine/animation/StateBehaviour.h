#pragma once

#include <string>

namespace glyphora {

class Animator;

/// Code attached to a state of an animator controller, told when an animator enters and leaves that
/// state. One instance serves every animator that uses the controller, so it keeps no per-animator data:
/// it reaches the animator's node through the animator it is handed (animator.GetNode()).
///
/// Both calls come from the animators step of the frame. When an animator changes state, the old
/// state's OnStateExit calls come first, then the new state's OnStateEnter calls, each state's
/// behaviours in the order they were attached. A behaviour may set triggers, call Play, or deactivate or
/// destroy the node; deactivating it stops the change there (see Animator). Exceptions are logged.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    virtual void OnStateEnter(Animator& /*animator*/, const std::string& /*stateName*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const std::string& /*stateName*/) {}
};

}  // namespace glyphora

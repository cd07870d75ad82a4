#pragma once

#include <string_view>
#include <vector>

#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"
#include "engine/routine/Routine.h"

namespace glyphora {

class Animator;

/// The splash letters: fires the trigger DoSplashAnimation on each animated child in turn, WaitInBetween
/// apart, rests WaitInEnd after the last, looks for the animated children again and starts over, for as
/// long as the loading screen lives. Main thread only.
class SplashSequenceAnimation final : public Behaviour {
public:
    static constexpr std::string_view TRIGGER = "DoSplashAnimation";

    float WaitInBetween = 0.15f;
    float WaitInEnd = 0.5f;
    /// The animated children of the current round, in child order.
    std::vector<Ref<Animator>> animators;

protected:
    void OnEnable() override { StartRoutine(Sequence()); }

private:
    void CollectAnimators();
    Routine Sequence();
};

}  // namespace glyphora

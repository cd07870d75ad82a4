#include "engine/loop/Engine.h"

namespace glyphora {

// The order below is the contract written down in docs/architecture.md ("Frame order"); code that
// relies on it (routine timing, scene timing, deferred destruction) says so where it does.
void Engine::RunFrame() {
    clock.BeginFrame();
    world.Scenes().RunPending();
    RunHook(FrameHook::Input);
    RunHook(FrameHook::RayCastAndDispatch);
    world.RunStartAndUpdate();
    world.RunRoutinesAndTimedCalls();
    RunHook(FrameHook::AnimatorsAndTweens);
    world.RunLateUpdate();
    world.RunDeferredDestruction();
    RunHook(FrameHook::Draw);
    world.RunEndOfFrame();
}

}  // namespace glyphora

/*
 * Runs a frame by weaving the outside systems' hooks between the world's own phases, so later
 * steps see what earlier ones changed.
 */
#include "engine/loop/Engine.h"

namespace glyphora {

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

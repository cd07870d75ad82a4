/*
 * Wakes the host; the flag set here stops LoadingCustomizer instantiating another.
 */
#include "app/loading/HostManager.h"

#include "engine/node/Node.h"
#include "engine/node/World.h"

namespace glyphora {

void HostManager::Awake() {
    GetWorld().KeepAcrossScenes(GetNode());
    initialized = true;
}

}  // namespace glyphora

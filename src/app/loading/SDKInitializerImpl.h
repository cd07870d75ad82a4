/*
 * Runs the settings hooks around the template's instantiation; a null result returns early,
 * leaving sdkObject and initialized as an earlier call set them.
 */
#pragma once

#include "engine/node/Node.h"
#include "engine/node/World.h"

namespace glyphora {

template <typename Derived>
void SDKInitializer<Derived>::InitializeObject(World& world, std::string_view loadableObjectName) {
    SetSettingsBeforeAwake();
    Node* created = world.Instantiate(loadableObjectName);
    if (created == nullptr) {
        return;
    }
    world.KeepAcrossScenes(*created);
    sdkObject = *created;
    SetSettingsAfterAwake(*created);
    initialized = true;
}

}  // namespace glyphora

/*
 * Forwards both preload steps to the holder classes' own factory functions; the set is taken by
 * value and moved on, so nothing is kept here.
 */
#include "app/loading/PreloadSystem.h"

#include <utility>

#include "config/FirebaseManagersParent.h"
#include "services/online/SignInManagersParent.h"

namespace glyphora {

FirebaseManagersParent& PreloadSystem::InitializeFirebaseManagersSet(World& world, FirebaseManagersSet set) {
    return FirebaseManagersParent::InitializeFirebaseManagersSet(world, std::move(set));
}

SignInManagersParent& PreloadSystem::LoadSignInManagers(World& world) {
    return SignInManagersParent::CreateHolder(world);
}

}  // namespace glyphora

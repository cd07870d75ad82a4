#pragma once

namespace glyphora {

class FirebaseManagersParent;
class SignInManagersParent;
class World;
struct FirebaseManagersSet;

/// What runs before the first scene is built: the two holders kept across scenes. Main thread only.
class PreloadSystem {
public:
    /// The mobile-services holder "FirebaseManagers" with its parts in their fixed order.
    static FirebaseManagersParent& InitializeFirebaseManagersSet(World& world, FirebaseManagersSet set);
    /// The sign-in holder "SignInManagers".
    static SignInManagersParent& LoadSignInManagers(World& world);
};

}  // namespace glyphora

#pragma once

#include "config/DependencyStatus.h"
#include "engine/node/Behaviour.h"

namespace glyphora {

/// A part of the mobile-services holder (FirebaseManagersParent): a behaviour on the holder's node that
/// starts its service when the holder calls Initialize, once per process, after the dependency check
/// answered. Main thread only.
class FirebasePart : public Behaviour {
public:
    /// Starts the part's service. `status` is the services' dependency status. An error thrown here is
    /// logged by the holder, and the later parts still start.
    virtual void Initialize(DependencyStatus status) = 0;
};

}  // namespace glyphora

#pragma once

#include "engine/node/Behaviour.h"

namespace glyphora {

/// A sign-in part on the "SignInManagers" holder, started by SignInManagersParent when the holder
/// starts. Main thread only.
class SignInPart : public Behaviour {
public:
    virtual void Initialize() = 0;
};

}  // namespace glyphora

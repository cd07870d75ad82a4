#pragma once

#include <string_view>

#include "engine/node/Behaviour.h"

namespace glyphora {

class World;

/// The controller of the sign-in holder, the node "SignInManagers" kept across scenes: when it starts
/// it initialises every sign-in part (SignInPart) on its node. Main thread only.
class SignInManagersParent final : public Behaviour {
public:
    static constexpr std::string_view OBJECT_NAME = "SignInManagers";

    /// Creates the holder node kept across scenes with this controller and a GoogleSignInManager. The
    /// node lives until the World ends. Start-up calls it once, before the first scene is built.
    static SignInManagersParent& CreateHolder(World& world);

protected:
    void Start() override;
};

}  // namespace glyphora

#pragma once

#include <string_view>

#include "engine/node/Behaviour.h"

namespace glyphora {

/// The host object: a root kept across scenes that carries the game's long-lived managers (its template
/// decides which). The loading sequence makes it once per process. Main thread only.
class HostManager final : public Behaviour {
public:
    static constexpr std::string_view TEMPLATE_NAME = "HostManager";

    /// True once the first host has woken, for the rest of the process.
    static bool Initialized() { return initialized; }
    static void ResetForTests() { initialized = false; }

protected:
    /// Keeps its node across scenes and marks the host made.
    void Awake() override;

private:
    static inline bool initialized = false;
};

}  // namespace glyphora

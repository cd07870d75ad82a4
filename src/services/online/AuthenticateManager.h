#pragma once

#include <memory>

#include "platform/online/AuthService.h"

namespace glyphora {

class OnlineDiagnostics;

/// The player's account with the authentication service: follows the service's current user and
/// tells the cloud store and the push-token routine whether an account is authenticated.
///
/// On first use (any member after Configure) it subscribes AuthStateChanged to the service's
/// state-changed notification and runs it once. AuthStateChanged sets Authenticated when it sees a
/// signed-in user (nothing else in the game would, and the push token waits for it) and clears it on
/// the sign-out of a known user; a user seen twice changes nothing.
///
/// Static, main thread only (the service notifies from its Poll).
class AuthenticateManager {
public:
    /// Installs the service (null: none on this device) and the diagnostics, and forgets every earlier
    /// state. Both must outlive the use of the manager.
    static void Configure(AuthService* service, OnlineDiagnostics& diagnostics);

    static bool Authenticated();
    static void SetAuthenticated(bool value);
    /// The current user while Authenticated, otherwise null.
    static std::shared_ptr<const AuthUser> User();
    /// The service, or null when there is none (not configured, or it failed to start).
    static AuthService* Service();

    /// Forgets the service and every state (tests).
    static void ResetForTests();

private:
    static void EnsureStarted();
    static void AuthStateChanged();
};

}  // namespace glyphora

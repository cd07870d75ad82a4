/*
 * Keeps one process-wide record of the account and starts it lazily: the accessors go through
 * EnsureStarted, which hooks the service's notification and takes in the current user once. After
 * that, AuthStateChanged compares the service's user with the remembered one and moves the
 * authenticated flag.
 */
#include "services/online/AuthenticateManager.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "services/online/OnlineDiagnostics.h"

namespace glyphora {
namespace {

struct AuthState {
    AuthService* configured = nullptr;
    OnlineDiagnostics* diagnostics = nullptr;
    /// `_auth`: the service once started; null when it failed or there is none.
    AuthService* auth = nullptr;
    bool started = false;
    bool authenticated = false;
    std::shared_ptr<const AuthUser> user;
};

AuthState& State() {
    static AuthState state;
    return state;
}

}  // namespace

void AuthenticateManager::Configure(AuthService* service, OnlineDiagnostics& diagnostics) {
    ResetForTests();
    State().configured = service;
    State().diagnostics = &diagnostics;
}

bool AuthenticateManager::Authenticated() {
    EnsureStarted();
    return State().authenticated;
}

void AuthenticateManager::SetAuthenticated(bool value) {
    EnsureStarted();
    State().authenticated = value;
}

std::shared_ptr<const AuthUser> AuthenticateManager::User() {
    EnsureStarted();
    // The flag can be set by hand, so both halves matter: cleared, it hides a user who is still
    // remembered; set without a user, it yields null.
    return State().authenticated ? State().user : nullptr;
}

AuthService* AuthenticateManager::Service() {
    EnsureStarted();
    return State().auth;
}

void AuthenticateManager::ResetForTests() {
    // Detach first, or a replaced service would go on triggering AuthStateChanged against the new
    // state.
    if (State().auth != nullptr) {
        State().auth->SetStateChangedHandler({});
    }
    State() = AuthState{};
}

void AuthenticateManager::EnsureStarted() {
    AuthState& state = State();
    if (state.started) {
        return;
    }
    // Set before the attempt, so a failed start is reported once and not retried at every call.
    state.started = true;
    try {
        if (state.configured == nullptr) {
            throw std::runtime_error("no authentication service on this device");
        }
        state.configured->SetStateChangedHandler([] { AuthStateChanged(); });
        // Must precede the call below, which returns at once while auth is null.
        state.auth = state.configured;
        AuthStateChanged();
    } catch (const std::exception& error) {
        state.auth = nullptr;
        if (state.diagnostics != nullptr) {
            state.diagnostics->LogException(OnlineDiagnostics::NonFatal(error.what()));
        } else {
            Log::Error(std::string("Authentication: ") + error.what());
        }
    }
}

void AuthenticateManager::AuthStateChanged() {
    AuthState& state = State();
    if (state.auth == nullptr) {
        return;
    }
    const std::shared_ptr<const AuthUser> current = state.auth->CurrentUser();
    // Compares pointers, not user ids: a new object for the same account counts as a change.
    if (current == state.user) {
        return;
    }
    // Runs before the remembered user is overwritten, because the log line needs the old id.
    if (!current && state.user) {
        Log::Info("Signed out " + state.user->userId);
        state.authenticated = false;
    }
    state.user = current;
    if (current) {
        Log::Info("Signed in " + current->userId);
        state.authenticated = true;
    }
}

}  // namespace glyphora

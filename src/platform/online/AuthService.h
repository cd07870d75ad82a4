#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

/// A signed-in account. The service hands out one object per signed-in session: while the same
/// account stays signed in, CurrentUser returns the same object, so callers may compare pointers.
struct AuthUser {
    std::string userId;
    std::string displayName;
};

/// A credential of an outside provider: which provider, the account's id there, its display name.
struct AuthCredential {
    std::string providerId;
    std::string providerUserId;
    std::string displayName;
};

enum class AuthErrorCode {
    CredentialAlreadyInUse,  ///< another account carries this credential
    ProviderAlreadyLinked,   ///< the current account already has a credential of this provider
    NoSuchProvider,          ///< unlinking a provider the account does not have
    NoSignedInUser,
    InvalidCredential,
    Internal,
};

/// The member name ("CredentialAlreadyInUse", ...).
std::string_view AuthErrorCodeName(AuthErrorCode code);

struct AuthError {
    AuthErrorCode code = AuthErrorCode::Internal;
    std::string message;
};

enum class AuthOutcome { Succeeded, Failed, Cancelled };

/// How an operation ended: on failure the individual errors, in order; on success the account.
struct AuthResult {
    AuthOutcome outcome = AuthOutcome::Succeeded;
    std::vector<AuthError> errors;
    std::shared_ptr<const AuthUser> user;
};

/// The authentication service: the current user, its state-changed notification and the credential
/// operations. Completions and the notification run from Poll, on the thread that polls (the main
/// thread), never inside a call; CurrentUser already answers the new state when the call returns.
class AuthService {
public:
    using Completion = std::function<void(const AuthResult& result)>;

    virtual ~AuthService() = default;

    /// Null when signed out.
    virtual std::shared_ptr<const AuthUser> CurrentUser() const = 0;
    /// Runs after every change of the current user (sign-in, switch, sign-out).
    virtual void SetStateChangedHandler(std::function<void()> handler) = 0;

    virtual void SignInAnonymously(Completion completion) = 0;
    virtual void SignInWithCredential(AuthCredential credential, Completion completion) = 0;
    virtual void LinkWithCredential(AuthCredential credential, Completion completion) = 0;
    virtual void Unlink(std::string providerId, Completion completion) = 0;
    virtual void SignOut() = 0;

    virtual std::size_t Poll() = 0;
};

}  // namespace glyphora

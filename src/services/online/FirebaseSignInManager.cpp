/*
 * Turns the AuthResult of each account operation into one of the caller's two callbacks. Every
 * operation looks the service up anew, calls onFail at once when there is none, and otherwise
 * hands the service a lambda that owns both callbacks until the answer comes. A link refused
 * because the credential is in use continues as a sign-in, and that second request then decides
 * which callback runs.
 */
#include "services/online/FirebaseSignInManager.h"

#include <utility>

#include "services/online/AuthenticateManager.h"

namespace glyphora {
namespace {

void Call(const FirebaseSignInManager::FailCallback& onFail) {
    if (onFail) {
        onFail();
    }
}

void Call(const FirebaseSignInManager::SuccessCallback& onSuccess, bool linked) {
    if (onSuccess) {
        onSuccess(linked);
    }
}

}  // namespace

void FirebaseSignInManager::SignInWithCredentials(const AuthCredential& credential, SuccessCallback onSuccess,
                                                  FailCallback onFail) {
    AuthService* service = AuthenticateManager::Service();
    if (service == nullptr) {
        return Call(onFail);
    }
    service->SignInWithCredential(
        credential, [onSuccess = std::move(onSuccess), onFail = std::move(onFail)](const AuthResult& result) {
            if (result.outcome != AuthOutcome::Succeeded) {
                return Call(onFail);
            }
            OnProfileLoaded.Raise();
            Call(onSuccess, true);
        });
}

void FirebaseSignInManager::LinkWithCredential(const AuthCredential& credential, SuccessCallback onSuccess,
                                               FailCallback onFail) {
    AuthService* service = AuthenticateManager::Service();
    if (service == nullptr) {
        return Call(onFail);
    }
    // `credential` is captured by copy because the parameter is only a reference, which may be
    // gone when the answer comes, and the conflict case below needs it again.
    service->LinkWithCredential(credential, [credential, onSuccess = std::move(onSuccess),
                                             onFail = std::move(onFail)](const AuthResult& result) {
        if (result.outcome == AuthOutcome::Succeeded) {
            return Call(onSuccess, true);
        }
        // An outcome that is neither Succeeded nor Failed skips the scan and ends in onFail. The
        // scan stops at the first matching error: with ProviderAlreadyLinked ahead of
        // CredentialAlreadyInUse it reports success and no sign-in happens.
        if (result.outcome == AuthOutcome::Failed) {
            for (const AuthError& error : result.errors) {
                if (error.code == AuthErrorCode::CredentialAlreadyInUse) {
                    return SignInWithCredentials(credential, onSuccess, onFail);
                }
                if (error.code == AuthErrorCode::ProviderAlreadyLinked) {
                    return Call(onSuccess, true);
                }
            }
        }
        Call(onFail);
    });
}

void FirebaseSignInManager::Unlink(const std::string& providerID, SuccessCallback onSuccess,
                                   FailCallback onFail) {
    AuthService* service = AuthenticateManager::Service();
    if (service == nullptr) {
        return Call(onFail);
    }
    service->Unlink(providerID,
                    [onSuccess = std::move(onSuccess), onFail = std::move(onFail)](const AuthResult& result) {
                        if (result.outcome == AuthOutcome::Succeeded) {
                            // The false is the new link state, not a failure.
                            return Call(onSuccess, false);
                        }
                        Call(onFail);
                    });
}

}  // namespace glyphora

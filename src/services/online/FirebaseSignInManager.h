#pragma once

#include <functional>
#include <string>

#include "engine/event/ConcurrentEvent.h"
#include "platform/online/AuthService.h"

namespace glyphora {

/// The credential operations of the player's account, with the recovery rules for the two link
/// conflicts that matter. They work on AuthenticateManager's service; without one they fail at once.
/// Callbacks run on the main thread (the service's Poll); an absent callback is skipped. No operation
/// retries. Static, main thread only.
class FirebaseSignInManager {
public:
    using SuccessCallback = std::function<void(bool linked)>;
    using FailCallback = std::function<void()>;

    /// Raised after every successful sign-in, before its onSuccess. Subscribe from any thread.
    static inline ConcurrentEvent<> OnProfileLoaded;

    /// Signs in with `credential`: onSuccess(true) after OnProfileLoaded, or onFail.
    static void SignInWithCredentials(const AuthCredential& credential, SuccessCallback onSuccess,
                                      FailCallback onFail);
    /// Links `credential` to the current account: onSuccess(true), or onFail. A credential that another
    /// account carries signs in to that account instead (as SignInWithCredentials); a provider already
    /// linked counts as success. The first of the failure's errors with either name decides.
    static void LinkWithCredential(const AuthCredential& credential, SuccessCallback onSuccess,
                                   FailCallback onFail);
    /// Unlinks the provider from the current account: onSuccess(false), or onFail.
    static void Unlink(const std::string& providerID, SuccessCallback onSuccess, FailCallback onFail);
};

}  // namespace glyphora

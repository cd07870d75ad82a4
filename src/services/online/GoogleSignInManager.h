#pragma once

#include <functional>
#include <string_view>

#include "engine/event/ConcurrentEvent.h"
#include "services/online/SignInPart.h"

namespace glyphora {

/// The sign-in part of the platform account provider. The desktop build has no such provider, so
/// Initialize and ProcessGoogleLink do nothing; an account can still carry (and drop) a credential of it.
/// Instance: the first one created, until it is destroyed. Main thread only.
class GoogleSignInManager final : public SignInPart {
public:
    /// The authentication service's id of the provider.
    static constexpr std::string_view PROVIDERID = "google.com";

    /// Raised with the provider's new link state (false after an unlink). Subscribe from any thread.
    static inline ConcurrentEvent<bool> OnGoogleLinkChanged;

    GoogleSignInManager();
    ~GoogleSignInManager() override;

    static GoogleSignInManager* Instance() { return instance; }

    void Initialize() override {}
    void ProcessGoogleLink(const std::function<void()>& /*onFail*/) {}
    /// Unlinks the provider from the current account: OnGoogleLinkChanged(false), or onFail.
    void UnlinkGoogleAccount(std::function<void()> onFail);

private:
    static inline GoogleSignInManager* instance = nullptr;
};

}  // namespace glyphora

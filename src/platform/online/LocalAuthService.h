#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/online/AuthService.h"
#include "platform/online/OnlineSqlite.h"

namespace glyphora {

/// The authentication service with no server: accounts (anonymous ones and those of outside provider
/// credentials), their linked credentials and the signed-in account live in one SQLite file in the
/// player's data folder (owner-only), so a sign-in lasts across launches. Operations run at once on
/// the calling thread; their completions and the state-changed notification wait for Poll.
///
/// Rules: signing in with a credential signs in to the account that carries it, making one when none
/// does. Linking needs a signed-in account and fails with CredentialAlreadyInUse when another account
/// carries the credential and with ProviderAlreadyLinked when the account already has a credential of
/// that provider. Unlinking a provider the account lacks fails with NoSuchProvider. A credential must
/// have a provider id of 1 to 64 of a-z 0-9 . - and a provider user id of 1 to 256 printable ASCII
/// characters, and its display name at most 256 bytes of UTF-8; otherwise InvalidCredential.
/// Main thread only.
class LocalAuthService final : public AuthService {
public:
    static constexpr const char* FILE_NAME = "auth.sqlite";

    /// Opens the accounts of the player whose data folder is `dataDir`; an empty path keeps them in
    /// memory (tests). A file that cannot be used is logged and the session runs in memory.
    explicit LocalAuthService(const std::filesystem::path& dataDir);

    std::shared_ptr<const AuthUser> CurrentUser() const override { return current; }
    void SetStateChangedHandler(std::function<void()> handler) override;
    void SignInAnonymously(Completion completion) override;
    void SignInWithCredential(AuthCredential credential, Completion completion) override;
    void LinkWithCredential(AuthCredential credential, Completion completion) override;
    void Unlink(std::string providerId, Completion completion) override;
    void SignOut() override;
    std::size_t Poll() override;

    /// The provider ids linked to the current account, sorted; empty when signed out.
    std::vector<std::string> LinkedProviders() const;

private:
    void Finish(Completion completion, AuthResult result);
    void Fail(Completion completion, AuthErrorCode code, std::string message);
    /// Makes `userId` the signed-in account (a new user object when it changes) and stores the session.
    void SwitchTo(const std::optional<std::string>& userId);
    std::optional<std::string> AccountOf(const AuthCredential& credential) const;
    std::string CreateAccount(const std::string& displayName);
    void AddLink(const std::string& userId, const AuthCredential& credential);

    SqliteConnection connection;
    std::shared_ptr<const AuthUser> current;
    std::function<void()> stateChanged;
    std::vector<std::function<void()>> pending;
};

}  // namespace glyphora

/*
 * Keeps accounts, their linked credentials and the signed-in account in SQLite, with `current` as
 * the in-memory copy of the stored session. Operations change the database at once but only queue
 * their callbacks in `pending`, which Poll runs later. A change of account goes through SwitchTo,
 * which queues its state-changed notice before the operation queues its completion, so listeners
 * hear of the new user first. SqliteError is caught inside the operations and becomes an Internal
 * failure, or a log entry where there is no completion.
 */
#include "platform/online/LocalAuthService.h"

#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/PlatformLog.h"
#include "platform/online/OnlineText.h"

namespace glyphora {
namespace {

// The constraints carry the linking rules: the primary key of links gives a credential to one
// account only, and UNIQUE (uid, provider) allows an account one credential per provider. The
// CHECK on session limits it to a single row.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS accounts (uid TEXT PRIMARY KEY NOT NULL, display_name TEXT NOT NULL)"
    " STRICT, WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS links (provider TEXT NOT NULL, provider_uid TEXT NOT NULL, uid TEXT NOT NULL,"
    " PRIMARY KEY (provider, provider_uid), UNIQUE (uid, provider)) STRICT, WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS session (id INTEGER PRIMARY KEY CHECK (id = 1), uid TEXT NOT NULL) STRICT;";
constexpr std::size_t USER_ID_BYTES = 14;  // 28 hex digits
constexpr std::size_t MAX_PROVIDER_ID = 64;
constexpr std::size_t MAX_PROVIDER_USER_ID = 256;
constexpr std::size_t MAX_DISPLAY_NAME = 256;

SqliteConnection OpenAccounts(const std::filesystem::path& dataDir) {
    if (!dataDir.empty()) {
        try {
            return OpenOwnerOnlyDatabase(dataDir / LocalAuthService::FILE_NAME, SCHEMA);
        } catch (const std::exception& error) {
            PlatformLog::Error(
                std::string("Authentication: cannot use its file, signing in for this session only: ") +
                error.what());
        }
    }
    return OpenMemoryDatabase(SCHEMA);
}

// Capitals are refused rather than folded, so "Example.org" fails at its first letter.
bool IsValidProviderId(std::string_view id) {
    return !id.empty() && id.size() <= MAX_PROVIDER_ID && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
}

// Lengths count bytes, not characters: a display name of three-byte characters can hold 85 of them
// (255 bytes).
bool IsValidCredential(const AuthCredential& credential) {
    const std::string_view user = credential.providerUserId;
    return IsValidProviderId(credential.providerId) && !user.empty() && user.size() <= MAX_PROVIDER_USER_ID &&
           std::all_of(user.begin(), user.end(), [](char c) { return c >= '!' && c <= '~'; }) &&
           credential.displayName.size() <= MAX_DISPLAY_NAME && IsValidUtf8(credential.displayName) &&
           HasNoControlCharacters(credential.displayName);
}

}  // namespace

// The switch has no default, so compilers can warn when a new code is not handled. A value outside
// the enum ends at "Internal" too.
std::string_view AuthErrorCodeName(AuthErrorCode code) {
    switch (code) {
        case AuthErrorCode::CredentialAlreadyInUse:
            return "CredentialAlreadyInUse";
        case AuthErrorCode::ProviderAlreadyLinked:
            return "ProviderAlreadyLinked";
        case AuthErrorCode::NoSuchProvider:
            return "NoSuchProvider";
        case AuthErrorCode::NoSignedInUser:
            return "NoSignedInUser";
        case AuthErrorCode::InvalidCredential:
            return "InvalidCredential";
        case AuthErrorCode::Internal:
            break;
    }
    return "Internal";
}

// Restores the last session without queuing a notice, so callers must ask CurrentUser after
// construction. The join returns no row when the session names an account that does not exist,
// which leaves the player signed out, as does a failed read.
LocalAuthService::LocalAuthService(const std::filesystem::path& dataDir) : connection(OpenAccounts(dataDir)) {
    try {
        const SqliteStatement session = PrepareSql(
            connection.get(),
            "SELECT s.uid, a.display_name FROM session s JOIN accounts a ON a.uid = s.uid WHERE s.id = 1");
        if (StepRow(session.get())) {
            current = std::make_shared<const AuthUser>(
                AuthUser{ColumnText(session.get(), 0), ColumnText(session.get(), 1)});
        }
    } catch (const SqliteError& error) {
        PlatformLog::Warning(std::string("Authentication: the last session could not be read: ") +
                             error.what());
    }
}

void LocalAuthService::SetStateChangedHandler(std::function<void()> handler) {
    stateChanged = std::move(handler);
}

// Each successful call makes a new account, even when someone is already signed in. It has no
// link, so after switching away no credential leads back to it unless LinkWithCredential added one
// first.
void LocalAuthService::SignInAnonymously(Completion completion) {
    try {
        SwitchTo(CreateAccount(""));
        Finish(std::move(completion), {AuthOutcome::Succeeded, {}, current});
    } catch (const SqliteError& error) {
        Fail(std::move(completion), AuthErrorCode::Internal, error.what());
    }
}

void LocalAuthService::SignInWithCredential(AuthCredential credential, Completion completion) {
    if (!IsValidCredential(credential)) {
        return Fail(std::move(completion), AuthErrorCode::InvalidCredential, "the credential is malformed");
    }
    try {
        // Account and link are committed together, so a failed AddLink cannot leave behind an
        // account that its credential does not reach.
        SqliteTransaction transaction(connection.get());
        std::optional<std::string> account = AccountOf(credential);
        if (!account) {
            // The display name is used only when the account is made; a later sign-in with a
            // different name keeps the stored one.
            account = CreateAccount(credential.displayName);
            AddLink(*account, credential);
        }
        transaction.Commit();
        // Switching waits for the commit, so neither the session nor `current` can name an account
        // that was rolled back.
        SwitchTo(account);
        Finish(std::move(completion), {AuthOutcome::Succeeded, {}, current});
    } catch (const SqliteError& error) {
        Fail(std::move(completion), AuthErrorCode::Internal, error.what());
    }
}

void LocalAuthService::LinkWithCredential(AuthCredential credential, Completion completion) {
    if (!current) {
        return Fail(std::move(completion), AuthErrorCode::NoSignedInUser, "nobody is signed in");
    }
    if (!IsValidCredential(credential)) {
        return Fail(std::move(completion), AuthErrorCode::InvalidCredential, "the credential is malformed");
    }
    try {
        const std::optional<std::string> owner = AccountOf(credential);
        const std::vector<std::string> linked = LinkedProviders();
        // The order of the checks decides the error. If the account has user A of a provider and
        // user B is offered, the result is CredentialAlreadyInUse when another account carries B
        // and ProviderAlreadyLinked when none does. Past this check, an owner can only be the
        // current account.
        if (owner && *owner != current->userId) {
            return Fail(std::move(completion), AuthErrorCode::CredentialAlreadyInUse,
                        "another account carries this credential");
        }
        if (owner || std::find(linked.begin(), linked.end(), credential.providerId) != linked.end()) {
            return Fail(std::move(completion), AuthErrorCode::ProviderAlreadyLinked,
                        "the account already has this provider");
        }
        AddLink(current->userId, credential);
        // Linking changes neither the account nor its user object, so no state-changed notice is
        // queued.
        Finish(std::move(completion), {AuthOutcome::Succeeded, {}, current});
    } catch (const SqliteError& error) {
        Fail(std::move(completion), AuthErrorCode::Internal, error.what());
    }
}

// The provider id is not validated: a malformed one matches no row and ends as NoSuchProvider.
// Removing the last link is allowed and leaves the account signed in.
void LocalAuthService::Unlink(std::string providerId, Completion completion) {
    if (!current) {
        return Fail(std::move(completion), AuthErrorCode::NoSignedInUser, "nobody is signed in");
    }
    try {
        const SqliteStatement remove =
            PrepareSql(connection.get(), "DELETE FROM links WHERE uid = ?1 AND provider = ?2");
        BindText(remove.get(), 1, current->userId);
        BindText(remove.get(), 2, providerId);
        StepRow(remove.get());
        // Counts the rows of the latest completed DELETE on this connection, so no other write may
        // come between the step and this check.
        if (sqlite3_changes(connection.get()) == 0) {
            return Fail(std::move(completion), AuthErrorCode::NoSuchProvider,
                        "the account lacks this provider");
        }
        Finish(std::move(completion), {AuthOutcome::Succeeded, {}, current});
    } catch (const SqliteError& error) {
        Fail(std::move(completion), AuthErrorCode::Internal, error.what());
    }
}

void LocalAuthService::SignOut() {
    try {
        // The session row is deleted before `current` is reset, so if the deletion throws, the
        // user stays signed in both in memory and in the file.
        SwitchTo(std::nullopt);
    } catch (const SqliteError& error) {
        PlatformLog::Warning(std::string("Authentication: the sign-out was not stored: ") + error.what());
    }
}

std::size_t LocalAuthService::Poll() {
    // The queue is emptied before anything runs, because a callback may start another operation
    // that appends to `pending`. Such additions wait for the next Poll, which also keeps a
    // callback that requeues itself from looping here forever.
    const std::vector<std::function<void()>> ready = std::exchange(pending, {});
    for (const auto& handBack : ready) {
        handBack();
    }
    return ready.size();
}

// Reads the table on each call, so there is no cached list to update after linking or unlinking.
std::vector<std::string> LocalAuthService::LinkedProviders() const {
    std::vector<std::string> providers;
    if (!current) {
        return providers;
    }
    const SqliteStatement select =
        PrepareSql(connection.get(), "SELECT provider FROM links WHERE uid = ?1 ORDER BY provider");
    BindText(select.get(), 1, current->userId);
    while (StepRow(select.get())) {
        providers.push_back(ColumnText(select.get(), 0));
    }
    return providers;
}

// An empty completion is dropped and does not count in Poll's result. The result is captured by
// value, so a completion sees the user as of the end of its operation, even if a sign-out follows
// before Poll.
void LocalAuthService::Finish(Completion completion, AuthResult result) {
    if (completion) {
        pending.push_back(
            [completion = std::move(completion), result = std::move(result)] { completion(result); });
    }
}

void LocalAuthService::Fail(Completion completion, AuthErrorCode code, std::string message) {
    Finish(std::move(completion), {AuthOutcome::Failed, {AuthError{code, std::move(message)}}, nullptr});
}

// Does nothing when the account stays the same: no write, no notice. Otherwise the database is
// changed first, so an exception leaves `current` as it was. The user object is replaced, not
// modified, and holders of the old pointer keep a consistent user.
void LocalAuthService::SwitchTo(const std::optional<std::string>& userId) {
    if (userId && current && current->userId == *userId) {
        return;  // the same account: the same user object
    }
    if (!userId && !current) {
        return;
    }
    if (userId) {
        const SqliteStatement store =
            PrepareSql(connection.get(), "INSERT OR REPLACE INTO session (id, uid) VALUES (1, ?1)");
        BindText(store.get(), 1, *userId);
        StepRow(store.get());
        const SqliteStatement name =
            PrepareSql(connection.get(), "SELECT display_name FROM accounts WHERE uid = ?1");
        BindText(name.get(), 1, *userId);
        current = std::make_shared<const AuthUser>(
            AuthUser{*userId, StepRow(name.get()) ? ColumnText(name.get(), 0) : std::string()});
    } else {
        ExecuteSql(connection.get(), "DELETE FROM session");
        current.reset();
    }
    // The handler is looked up when Poll runs, so one set after the switch is still called.
    // Signing out and in again before a Poll queues two notices, and both find the final user in
    // `current`.
    pending.push_back([this] {
        if (stateChanged) {
            stateChanged();
        }
    });
}

std::optional<std::string> LocalAuthService::AccountOf(const AuthCredential& credential) const {
    const SqliteStatement select =
        PrepareSql(connection.get(), "SELECT uid FROM links WHERE provider = ?1 AND provider_uid = ?2");
    BindText(select.get(), 1, credential.providerId);
    BindText(select.get(), 2, credential.providerUserId);
    if (StepRow(select.get())) {
        return ColumnText(select.get(), 0);
    }
    return std::nullopt;
}

// If a random id were ever repeated, the primary key would make the insert fail instead of merging
// two accounts.
std::string LocalAuthService::CreateAccount(const std::string& displayName) {
    const std::string userId = RandomHex(USER_ID_BYTES);
    const SqliteStatement insert =
        PrepareSql(connection.get(), "INSERT INTO accounts (uid, display_name) VALUES (?1, ?2)");
    BindText(insert.get(), 1, userId);
    BindText(insert.get(), 2, displayName);
    StepRow(insert.get());
    return userId;
}

// Callers rule out conflicts first, so that they get their own error codes; a constraint failure
// here would surface as Internal.
void LocalAuthService::AddLink(const std::string& userId, const AuthCredential& credential) {
    const SqliteStatement insert =
        PrepareSql(connection.get(), "INSERT INTO links (provider, provider_uid, uid) VALUES (?1, ?2, ?3)");
    BindText(insert.get(), 1, credential.providerId);
    BindText(insert.get(), 2, credential.providerUserId);
    BindText(insert.get(), 3, userId);
    StepRow(insert.get());
}

}  // namespace glyphora

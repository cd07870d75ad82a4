/*
 * Tests an account service that keeps its state in a folder: signing in, linking and unlinking
 * providers, and finding the same user after a restart. A call changes the current user at once,
 * but its completion and the state-changed handler wait for the next Poll. The Run helper joins
 * the two steps, so a test can treat an operation as a plain function with a result.
 */
#include "platform/online/LocalAuthService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreTestSupport.h"

namespace glyphora {
namespace {

// A and B share a provider but differ in id. That separates the two link conflicts: a credential
// that belongs to another account, and a second credential from a provider the account already
// has.
const AuthCredential GOOGLE_A{"google.com", "a-123", "Ann"};
const AuthCredential GOOGLE_B{"google.com", "b-456", "Bea"};
const AuthCredential FACEBOOK_A{"facebook.com", "fa-1", "Ann"};

class LocalAuthServiceTest : public ::testing::Test {
protected:
    /// Runs `operation` and hands back its result after the Poll that delivers it.
    AuthResult Run(const std::function<void(AuthService::Completion)>& operation) {
        std::optional<AuthResult> answer;
        operation([&](const AuthResult& result) { answer = result; });
        EXPECT_FALSE(answer.has_value()) << "never inside the call";
        service.Poll();
        EXPECT_TRUE(answer.has_value());
        // A missing answer is already reported above; the stand-by result lets the test go on
        // without reading an empty optional.
        return answer.value_or(AuthResult{AuthOutcome::Cancelled, {}, nullptr});
    }
    static std::optional<AuthErrorCode> FirstError(const AuthResult& result) {
        // Success gives nullopt, which equals no error code, so a test that expects an error fails
        // cleanly when there is none.
        return result.errors.empty() ? std::nullopt : std::optional(result.errors.front().code);
    }

    // Declared before the service, which is built from its path and must be destroyed before the
    // folder goes.
    testing::TemporaryFolder folder;
    LocalAuthService service{folder.Path()};
};

TEST_F(LocalAuthServiceTest, LinkingReportsTheTwoConflictsAndUnlinkingAMissingProviderFails) {
    EXPECT_EQ(FirstError(Run([&](auto done) { service.LinkWithCredential(GOOGLE_A, done); })),
              AuthErrorCode::NoSignedInUser);

    const AuthResult owner = Run([&](auto done) { service.SignInWithCredential(GOOGLE_A, done); });
    ASSERT_EQ(owner.outcome, AuthOutcome::Succeeded);
    const std::string ownerId = owner.user->userId;
    // Moves to a new account while the owner's account keeps GOOGLE_A, which sets up the conflict
    // below.
    Run([&](auto done) { service.SignInAnonymously(done); });
    ASSERT_NE(service.CurrentUser()->userId, ownerId);

    EXPECT_EQ(FirstError(Run([&](auto done) { service.LinkWithCredential(GOOGLE_A, done); })),
              AuthErrorCode::CredentialAlreadyInUse);
    EXPECT_EQ(Run([&](auto done) { service.LinkWithCredential(GOOGLE_B, done); }).outcome,
              AuthOutcome::Succeeded);
    // Linking the very same credential again is an error too, not a silent success.
    EXPECT_EQ(FirstError(Run([&](auto done) { service.LinkWithCredential(GOOGLE_B, done); })),
              AuthErrorCode::ProviderAlreadyLinked);
    EXPECT_EQ(FirstError(Run([&](auto done) {
                  service.LinkWithCredential({"google.com", "c-789", "Cy"}, done);
              })),
              AuthErrorCode::ProviderAlreadyLinked)
        << "one credential per provider and account";
    EXPECT_EQ(service.LinkedProviders(), std::vector<std::string>{"google.com"});

    EXPECT_EQ(FirstError(Run([&](auto done) { service.Unlink("facebook.com", done); })),
              AuthErrorCode::NoSuchProvider);
    EXPECT_EQ(Run([&](auto done) { service.Unlink("google.com", done); }).outcome, AuthOutcome::Succeeded);
    EXPECT_TRUE(service.LinkedProviders().empty());
    EXPECT_EQ(FirstError(Run([&](auto done) {
                  service.SignInWithCredential({"Bad Provider", "x", ""}, done);
              })),
              AuthErrorCode::InvalidCredential);
}

TEST_F(LocalAuthServiceTest, StateChangesAreNotifiedFromPollAndTheSameAccountKeepsItsUserObject) {
    int changes = 0;
    service.SetStateChangedHandler([&] { ++changes; });
    // No completion is passed; the sign-in must still take effect.
    service.SignInWithCredential(GOOGLE_A, {});
    EXPECT_EQ(changes, 0);
    // Read before Poll on purpose: the user is already in place and just the notification is
    // waiting.
    const std::shared_ptr<const AuthUser> first = service.CurrentUser();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->displayName, "Ann");
    service.Poll();
    EXPECT_EQ(changes, 1);

    service.SignInWithCredential(GOOGLE_A, {});
    service.Poll();
    // Comparing shared pointers compares addresses, so an equal copy of the user would fail here.
    EXPECT_EQ(service.CurrentUser(), first) << "signing in to the same account again changes nothing";
    EXPECT_EQ(changes, 1);

    service.SignOut();
    service.Poll();
    EXPECT_EQ(service.CurrentUser(), nullptr);
    EXPECT_EQ(changes, 2);
}

TEST_F(LocalAuthServiceTest, TheSignedInAccountLastsAcrossStarts) {
    Run([&](auto done) { service.SignInWithCredential(FACEBOOK_A, done); });
    const std::string userId = service.CurrentUser()->userId;

    // The first service is still alive, so the sign-in must already be on disk and cannot depend
    // on being saved when the service is destroyed.
    const LocalAuthService restarted(folder.Path());
    ASSERT_NE(restarted.CurrentUser(), nullptr);
    EXPECT_EQ(restarted.CurrentUser()->userId, userId);
    EXPECT_EQ(restarted.CurrentUser()->displayName, "Ann");
}

}  // namespace
}  // namespace glyphora

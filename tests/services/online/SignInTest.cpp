/*
 * Exercises linking, unlinking and the signed-in state behind AuthenticateManager. The fixture
 * tests run on the local backends and write each callback into `journal` as a line of text, so one
 * comparison checks both which callbacks came and in what order. Answers arrive while frames run,
 * so these tests pump frames before they compare. The last two tests do without the fixture, so
 * they configure AuthenticateManager and reset its static state themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/online/OnlineTestSupport.h"
#include "services/online/SignInManagersParent.h"

namespace glyphora {
namespace {

const AuthCredential GOOGLE_OTHER{"google.com", "other-account", "Other"};

class SignInTest : public test::OnlineServicesTest {
protected:
    SignInTest() {
        FirebaseSignInManager::OnProfileLoaded.Add([this] { journal.push_back("profile loaded"); });
    }

    FirebaseSignInManager::SuccessCallback Success() {
        return [this](bool linked) { journal.push_back(linked ? "success linked" : "success unlinked"); };
    }
    FirebaseSignInManager::FailCallback Fail() {
        return [this] { journal.push_back("fail"); };
    }
    /// Runs frames until the journal holds `count` lines.
    void AwaitJournal(std::size_t count) {
        // Waiting for at least `count` lines lets an unexpected extra line end the wait too, and
        // the exact comparison in the test then shows it. A failed ASSERT here leaves only this
        // helper, not the calling test.
        ASSERT_TRUE(PumpUntil([&] { return journal.size() >= count; }));
    }
};

TEST_F(SignInTest, LinkingACredentialAnotherAccountUsesSignsInToThatAccount) {
    auth.SignInWithCredential(GOOGLE_OTHER, {});
    engine.RunFrame();
    // The id is read before the anonymous sign-in replaces the current user. The credential now
    // belongs to an account of its own, which is what makes the later link collide.
    const std::string otherId = auth.CurrentUser()->userId;
    SignInAnonymously();

    FirebaseSignInManager::LinkWithCredential(GOOGLE_OTHER, Success(), Fail());
    AwaitJournal(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"profile loaded", "success linked"}));
    // AuthenticateManager learns of a new user through the service's state handler, so one more
    // frame gives that change time to arrive.
    engine.RunFrame();
    ASSERT_NE(AuthenticateManager::User(), nullptr);
    EXPECT_EQ(AuthenticateManager::User()->userId, otherId);
}

TEST_F(SignInTest, LinkingAProviderAlreadyLinkedSucceedsWithoutASignIn) {
    auth.SignInWithCredential(GOOGLE_OTHER, {});
    engine.RunFrame();
    // Same provider, different account id: the link still succeeds, and the absence of a "profile
    // loaded" line shows that no sign-in took place.
    FirebaseSignInManager::LinkWithCredential({"google.com", "another-google-account", ""}, Success(),
                                              Fail());
    AwaitJournal(1);
    EXPECT_EQ(journal, std::vector<std::string>{"success linked"});
}

TEST_F(SignInTest, OtherFailuresEndInOnFailAndAMissingCallbackIsSkipped) {
    FirebaseSignInManager::LinkWithCredential(GOOGLE_OTHER, Success(), Fail());  // nobody signed in
    AwaitJournal(1);
    SignInAnonymously();
    FirebaseSignInManager::Unlink("google.com", Success(), Fail());  // nothing to unlink
    AwaitJournal(2);
    FirebaseSignInManager::Unlink("google.com", Success(), {});
    // An empty callback leaves no line to wait for, so a fixed two frames run and the journal must
    // still hold just the two earlier lines.
    engine.RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"fail", "fail"}));
}

TEST_F(SignInTest, UnlinkingTheGoogleAccountReportsTheLinkGone) {
    std::vector<bool> changes;
    // Added before the sign-in below, so a `true` raised by it would land in `changes` as well; a
    // single `false` is expected.
    GoogleSignInManager::OnGoogleLinkChanged.Add([&](bool linked) { changes.push_back(linked); });
    SignInManagersParent& parent = SignInManagersParent::CreateHolder(world);
    EXPECT_TRUE(world.IsKeptAcrossScenes(parent.GetNode()));
    ASSERT_NE(GoogleSignInManager::Instance(), nullptr);

    auth.SignInWithCredential({std::string(GoogleSignInManager::PROVIDERID), "g-1", ""}, {});
    engine.RunFrame();
    GoogleSignInManager::Instance()->UnlinkGoogleAccount(Fail());
    ASSERT_TRUE(PumpUntil([&] { return !changes.empty(); }));
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_TRUE(auth.LinkedProviders().empty());
}

/// A service whose current user the test sets, notifying when told.
class ScriptedAuthService final : public AuthService {
public:
    std::shared_ptr<const AuthUser> CurrentUser() const override { return user; }
    void SetStateChangedHandler(std::function<void()> handler) override { changed = std::move(handler); }
    void SignInAnonymously(Completion) override {}
    void SignInWithCredential(AuthCredential, Completion) override {}
    void LinkWithCredential(AuthCredential, Completion) override {}
    void Unlink(std::string, Completion) override {}
    void SignOut() override {}
    std::size_t Poll() override { return 0; }

    // Stores the user before notifying, so a handler that asks CurrentUser() gets the new one. A
    // handler must have been set first: calling an empty std::function throws
    // std::bad_function_call.
    void Report(std::shared_ptr<const AuthUser> next) {
        user = std::move(next);
        changed();
    }

private:
    std::shared_ptr<const AuthUser> user;
    std::function<void()> changed;
};

TEST(AuthenticateManagerTest, TheStateHandlerFollowsSignInsAndSignOutsAndIgnoresTheSameUserTwice) {
    test::LogCapture log;
    test::RecordingDiagnostics diagnostics;
    ScriptedAuthService service;
    AuthenticateManager::Configure(&service, diagnostics);
    EXPECT_FALSE(AuthenticateManager::Authenticated());
    EXPECT_EQ(AuthenticateManager::User(), nullptr);

    const auto ann = std::make_shared<const AuthUser>(AuthUser{"ann-1", "Ann"});
    service.Report(ann);
    EXPECT_TRUE(AuthenticateManager::Authenticated()) << "a signed-in user is authenticated";
    EXPECT_EQ(AuthenticateManager::User(), ann);
    // Reporting the same user again must add no log line, so the list below still equals one
    // entry.
    service.Report(ann);
    EXPECT_EQ(log.lines,
              (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Info, "Signed in ann-1"}}));

    service.Report(nullptr);
    EXPECT_FALSE(AuthenticateManager::Authenticated());
    EXPECT_EQ(AuthenticateManager::User(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Signed out ann-1"));
    // The manager is static while `service` and `diagnostics` are locals, so it is reset before
    // they are destroyed.
    AuthenticateManager::ResetForTests();
}

TEST(AuthenticateManagerTest, WithoutAServiceItReportsTheErrorAndStaysSignedOut) {
    test::RecordingDiagnostics diagnostics;
    AuthenticateManager::Configure(nullptr, diagnostics);
    EXPECT_FALSE(AuthenticateManager::Authenticated());
    EXPECT_EQ(AuthenticateManager::Service(), nullptr);
    EXPECT_EQ(diagnostics.exceptions.size(), 1u);
    bool failed = false;
    // The fail callback must run inside this call, since no frame passes before `failed` is
    // checked.
    FirebaseSignInManager::SignInWithCredentials(GOOGLE_OTHER, {}, [&] { failed = true; });
    EXPECT_TRUE(failed);
    AuthenticateManager::ResetForTests();
}

}  // namespace
}  // namespace glyphora

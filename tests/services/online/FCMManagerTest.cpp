/*
 * Checks how FCMManager handles push messages and the push token over the runs of a game. Messages
 * are put into an inbox in the test folder, picked up by the manager and passed on as events with
 * a type that depends on the time since Initialize and on whether a notification is attached. The
 * very first run only leaves a mark in the store; later runs handle messages, ask for a token and
 * write it to the cloud store once an account is signed in.
 */
#include "services/online/FCMManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "services/online/OnlineTestSupport.h"

namespace glyphora {
namespace {

using nlohmann::json;

class FCMManagerTest : public test::OnlineServicesTest {
protected:
    FCMManagerTest() {
        FCMManager::OnMessageProcessed.Add(
            [this](const std::string& text, MessageType type) { processed.emplace_back(text, type); });
    }

    /// Sends a message as glyphora-cli does, from its own connection to the inbox.
    void Send(std::optional<std::string> body, bool notification) {
        PushMessage message;
        if (body) {
            // Without a body the key is left out altogether, while a notification still gets an
            // empty text.
            message.data["body"] = *body;
        }
        // Present in each message, so one without a body still carries some data.
        message.data["campaign"] = "spring";
        if (notification) {
            message.notification = PushNotification{"Glyphora", body.value_or("")};
        }
        std::string error;
        ASSERT_TRUE(PushInbox(folder.Path()).Deliver(message, error)) << error;
    }
    /// A later run of the game: "fcm_first_load" is already there.
    FCMManager& StartLaterRun() {
        // Must be stored before Initialize, which would otherwise treat this as the first run.
        store->SetInt(FCMManager::FCM_FIRST_LOAD_CHECK, 1);
        FCMManager& manager = holder.AddBehaviour<FCMManager>(push, *store);
        manager.Initialize(DependencyStatus::Available);
        return manager;
    }

    std::vector<std::pair<std::string, MessageType>> processed;
};

TEST_F(FCMManagerTest, TheFirstRunOnlyMarksItselfAndTheNextRunHandlesMessagesAndTheToken) {
    FCMManager& firstRun = holder.AddBehaviour<FCMManager>(push, *store);
    firstRun.Initialize(DependencyStatus::Available);
    EXPECT_EQ(store->GetInt(FCMManager::FCM_FIRST_LOAD_CHECK), 1);
    Send("sent during the first run", false);
    for (int i = 0; i < 30; ++i) {  // the inbox is looked at every 5 ms
        engine.RunFrame();
        // Thirty sleeps of 2 ms give at least 60 ms of real time, enough for about twelve looks at
        // the inbox.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(processed.empty());
    EXPECT_TRUE(firstRun.PushToken().empty()) << "no token is asked for on the first run";

    // A second manager on a node of its own plays the next run: the store still holds the mark and
    // the inbox still holds the message.
    Node& nextRun = world.CreateNode("FirebaseManagers (next run)");
    FCMManager& manager = nextRun.AddBehaviour<FCMManager>(push, *store);
    manager.Initialize(DependencyStatus::Available);
    ASSERT_TRUE(PumpUntil([&] { return !processed.empty() && !manager.PushToken().empty(); }));
    EXPECT_EQ(processed[0], std::pair(std::string("sent during the first run"), MessageType::FCM_NOTRUNNING));
    EXPECT_EQ(manager.PushToken().size(), 64u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Received Registration Token: "));
    EXPECT_FALSE(log.Contains(LogLevel::Info, manager.PushToken())) << "the token is a credential";
}

TEST_F(FCMManagerTest, AMessageInTheFirstSecondStartedTheGameAndLaterOnesAreTypedByTheirNotification) {
    FCMManager& manager = StartLaterRun();
    engine.RunFrames(30);  // 0.5 s
    // It has a notification, yet is typed as having started the game, because the first second
    // takes precedence.
    Send(std::nullopt, true);
    ASSERT_TRUE(PumpUntil([&] { return processed.size() == 1; }));
    EXPECT_EQ(processed[0], std::pair(std::string(), MessageType::FCM_NOTRUNNING))
        << "no body: the empty text";
    EXPECT_FALSE(manager.IsInitialized());

    engine.RunFrames(30);  // 1 s after Initialize
    EXPECT_TRUE(manager.IsInitialized());
    Send("shown", true);
    // Waiting after each message keeps the two apart, so the order of the events is certain.
    ASSERT_TRUE(PumpUntil([&] { return processed.size() == 2; }));
    Send("silent", false);
    ASSERT_TRUE(PumpUntil([&] { return processed.size() == 3; }));
    EXPECT_EQ(processed[1], std::pair(std::string("shown"), MessageType::FCM_FOREGROUND));
    EXPECT_EQ(processed[2], std::pair(std::string("silent"), MessageType::FCM_BACKGROUND));
    EXPECT_EQ(manager.LastMessage(), "silent");
    EXPECT_EQ(manager.LastMessageType(), MessageType::FCM_BACKGROUND);
    // The types can be tested as flags: RUNNING covers FCM_FOREGROUND but not FCM_NOTRUNNING.
    EXPECT_TRUE(HasAny(MessageType::FCM_FOREGROUND, MessageType::RUNNING));
    EXPECT_FALSE(HasAny(MessageType::FCM_NOTRUNNING, MessageType::RUNNING));
}

TEST_F(FCMManagerTest, ThePushTokenIsWrittenOnceTheStoreIsReadyAndAnAccountIsAuthenticated) {
    // Only created here; it becomes ready with the Initialize call further down.
    FirebaseDBManager& cloudStore = holder.AddBehaviour<FirebaseDBManager>();
    FCMManager& manager = StartLaterRun();
    ASSERT_TRUE(PumpUntil([&] { return !manager.PushToken().empty(); }));

    // One second, several times the 0.2 s between checks, so a token written too early would show.
    engine.RunFrames(60);
    EXPECT_TRUE(manager.IsWaitingToWriteToken()) << "the store is not ready";
    cloudStore.Initialize(DependencyStatus::Available);
    engine.RunFrames(60);
    EXPECT_TRUE(manager.IsWaitingToWriteToken()) << "nobody is signed in";
    EXPECT_EQ(Read("/FCMTokens"), std::nullopt);

    const std::string userId = SignInAnonymously();
    // 12 frames of 1/60 s are 0.2 s, one full interval between checks.
    engine.RunFrames(12);  // the next check, at most 0.2 s later
    EXPECT_FALSE(manager.IsWaitingToWriteToken());
    // The token is stored under the id of the account, below "/FCMTokens".
    EXPECT_EQ(Read("/FCMTokens"), json({{userId, {{"token", manager.PushToken()}}}}));
}

}  // namespace
}  // namespace glyphora

/*
 * Tests a push service that works on one machine: a sender puts messages into a PushInbox in a
 * folder, and a LocalPushService on the same folder passes them to its handler. Messages, token
 * answers and topic answers reach the test through Poll, so the tests repeat it with PollUntil.
 * Messages stay in the inbox until a handler is set.
 */
#include "platform/online/LocalPushService.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/online/OnlineTestWaits.h"
#include "platform/store/StoreTestSupport.h"

namespace glyphora {
namespace {

using testing::PollUntil;

// Equal arguments build equal messages, which lets the tests compare a received message as a whole
// with a freshly built one.
PushMessage Message(std::string body, bool notification = false) {
    PushMessage message;
    message.data["body"] = std::move(body);
    if (notification) {
        message.notification = PushNotification{"Glyphora", "shown"};
    }
    return message;
}

std::string TokenOf(LocalPushService& service) {
    std::optional<std::string> token;
    // Kept apart from `token` because nullopt is a possible answer too; waiting for a token value
    // would then run into the time limit.
    bool answered = false;
    service.GetToken([&](const std::optional<std::string>& value) {
        token = value;
        answered = true;
    });
    EXPECT_TRUE(PollUntil([&] { service.Poll(); }, [&] { return answered; }));
    return token.value_or("");
}

constexpr LocalPushService::Settings FAST{std::chrono::milliseconds(5)};

TEST(LocalPushServiceTest, TheTokenBelongsToTheInstallationAndLastsAcrossStarts) {
    testing::TemporaryFolder folder;
    testing::TemporaryFolder other;
    std::string first;
    {
        // This service ends with the block, so the next one on the same folder can know the token
        // just from what was stored.
        LocalPushService service(folder.Path(), FAST);
        first = TokenOf(service);
    }
    LocalPushService again(folder.Path(), FAST);
    LocalPushService elsewhere(other.Path(), FAST);
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(TokenOf(again), first);
    EXPECT_NE(TokenOf(elsewhere), first);

    struct stat status {};
    ASSERT_EQ(::stat((folder.Path() / PushInbox::FILE_NAME).c_str(), &status), 0);
    // The file may be read and written by its owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(LocalPushServiceTest, MessagesWaitForAHandlerAndArriveInTheOrderSent) {
    testing::TemporaryFolder folder;
    PushInbox sender(folder.Path());  // another process, as glyphora-cli is
    std::string error;
    ASSERT_TRUE(sender.Deliver(Message("sent before the game ran"), error)) << error;

    LocalPushService service(folder.Path(), FAST);
    std::vector<PushMessage> received;
    // Six times the 5 ms in FAST, which gives a message taken too early time to show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    service.Poll();
    EXPECT_TRUE(received.empty()) << "nothing is taken while nobody listens";

    service.SetMessageReceivedHandler([&](const PushMessage& message) { received.push_back(message); });
    ASSERT_TRUE(PollUntil([&] { service.Poll(); }, [&] { return received.size() == 1; }));
    ASSERT_TRUE(sender.Deliver(Message("one", true), error)) << error;
    ASSERT_TRUE(sender.Deliver(Message("two"), error)) << error;
    // One message from before the start plus the two just sent make three.
    ASSERT_TRUE(PollUntil([&] { service.Poll(); }, [&] { return received.size() == 3; }));

    EXPECT_EQ(received[0], Message("sent before the game ran"));
    EXPECT_EQ(received[1], Message("one", true));
    EXPECT_EQ(received[2], Message("two"));
    EXPECT_TRUE(sender.TakeWaiting().empty()) << "taken messages leave the inbox";
}

TEST(LocalPushServiceTest, TheInboxRefusesMalformedOversizedAndExcessMessages) {
    PushInbox inbox = PushInbox::InMemory();
    std::string error;
    PushMessage emptyKey;
    emptyKey.data[""] = "x";
    // The first body is not valid UTF-8, since 0xc3 needs a continuation byte and 0x28 is none.
    // The second body has MAX_MESSAGE_BYTES bytes by itself, so the rest of the message takes it
    // over the limit.
    for (const PushMessage& refused :
         {Message("\xc3\x28"), Message(std::string(PushInbox::MAX_MESSAGE_BYTES, 'x')), emptyKey}) {
        // Cleared so that each refusal has to give its own reason.
        error.clear();
        EXPECT_FALSE(inbox.Deliver(refused, error));
        EXPECT_FALSE(error.empty());
    }
    // Fills the inbox exactly. Had a refused message stayed in it, the limit would be hit before
    // the loop ends.
    for (std::size_t i = 0; i < PushInbox::MAX_WAITING_MESSAGES; ++i) {
        ASSERT_TRUE(inbox.Deliver(Message("m" + std::to_string(i)), error)) << error;
    }
    EXPECT_FALSE(inbox.Deliver(Message("one too many"), error));
    // Taking the messages empties the inbox, which is why the next delivery succeeds.
    EXPECT_EQ(inbox.TakeWaiting().size(), PushInbox::MAX_WAITING_MESSAGES);
    EXPECT_TRUE(inbox.Deliver(Message("room again"), error));
}

TEST(LocalPushServiceTest, TopicsFollowTheServicesNamingRule) {
    LocalPushService service({}, FAST);
    std::vector<bool> answers;
    // The first name mixes letters, a digit and the marks - _ . ~ % and is accepted. An empty
    // name, a space, a slash and Cyrillic letters are refused. The comparison below relies on
    // answers coming in the order of the requests.
    for (const char* topic : {"daily-words_1.x~%", "", "has space", "slash/topic", "ключ"}) {
        service.SubscribeTopic(topic, [&](bool subscribed) { answers.push_back(subscribed); });
    }
    ASSERT_TRUE(PollUntil([&] { service.Poll(); }, [&] { return answers.size() == 5; }));
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false, false}));
}

}  // namespace
}  // namespace glyphora

/*
 * Tests how a newly started game passes its link to one that is already running, through a Unix
 * socket whose path is derived from a folder. IsAcceptedLink decides which links qualify,
 * TryHandToRunningInstance sends one, and a LinkListener gathers them until TakeReceived is
 * called. The listener has to exist before the hand-over, which otherwise returns false. Arrival
 * is not immediate, so the tests poll for it.
 */
#include "platform/online/LinkChannel.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/online/OnlineTestWaits.h"
#include "platform/store/StoreTestSupport.h"

namespace glyphora {
namespace {

using testing::PollUntil;

TEST(LinkChannelTest, OnlyPrintableGlyphoraLinksAreAccepted) {
    // The scheme matches in either case but needs its two slashes and something after them. The
    // last link is the 11-byte prefix plus MAX_LINK_BYTES letters, which puts it 11 bytes over the
    // limit.
    const struct {
        std::string link;
        bool accepted;
    } cases[] = {
        {"glyphora://open?pack=3", true},
        {"GLYPHORA://open", true},
        {"glyphora://open??ref=mail%20x", true},
        {"glyphora://", false},
        {"https://example.com/?x", false},
        {"glyphora:open", false},
        {"glyphora://open?a b", false},
        {"glyphora://open\n", false},
        {"glyphora://\xd0\xb0", false},
        {"glyphora://" + std::string(LinkChannel::MAX_LINK_BYTES, 'a'), false},
    };
    for (const auto& [link, accepted] : cases) {
        EXPECT_EQ(LinkChannel::IsAcceptedLink(link), accepted) << link;
    }
}

TEST(LinkChannelTest, ASecondLaunchHandsItsLinkToTheListeningGame) {
    testing::TemporaryFolder folder;
    EXPECT_FALSE(LinkChannel::TryHandToRunningInstance(folder.Path(), "glyphora://open?x=1"))
        << "nobody listens";

    const std::unique_ptr<LinkListener> listener = LinkListener::Listen(folder.Path());
    ASSERT_NE(listener, nullptr);
    struct stat status {};
    ASSERT_EQ(::stat(LinkChannel::SocketPath(folder.Path()).c_str(), &status), 0);
    // The mask keeps the nine permission bits: the socket is open to its owner alone, and so is
    // the folder around it.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(LinkChannel::SocketPath(folder.Path()).parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(LinkListener::Listen(folder.Path()), nullptr) << "one game listens per player";

    bool handed = false;
    // The thread is joined before TakeReceived is first called, so the hand-over must succeed
    // without help from the game's own thread. The join also makes it sound to read `handed`
    // afterwards.
    std::thread second(
        [&] { handed = LinkChannel::TryHandToRunningInstance(folder.Path(), "glyphora://open?x=1"); });
    second.join();
    EXPECT_TRUE(handed);
    EXPECT_FALSE(LinkChannel::TryHandToRunningInstance(folder.Path(), "https://evil.example/?x=1"));

    std::vector<std::string> received;
    ASSERT_TRUE(PollUntil(
        [&] {
            for (std::string& link : listener->TakeReceived()) {
                received.push_back(link);
            }
        },
        [&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<std::string>{"glyphora://open?x=1"});
}

TEST(LinkChannelTest, TheListenerDropsLinesItDoesNotAcceptAndReplacesAStaleSocket) {
    testing::TemporaryFolder folder;
    { const std::unique_ptr<LinkListener> ended = LinkListener::Listen(folder.Path()); }
    // A socket file left behind by a game that did not end cleanly.
    std::filesystem::create_directories(LinkChannel::SocketPath(folder.Path()).parent_path());
    // Binding creates the socket file and closing does not remove it, which leaves a path that
    // exists but that nobody listens on.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, LinkChannel::SocketPath(folder.Path()).c_str(),
                 sizeof(address.sun_path) - 1);
    // Bind fails on an existing path, so success here also shows that the ended listener removed
    // its own socket file.
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(stale);

    const std::unique_ptr<LinkListener> listener = LinkListener::Listen(folder.Path());
    ASSERT_NE(listener, nullptr);
    // Writes straight to the socket, past the check made by the sending side, so the listener's
    // own check is what gets tested. MSG_NOSIGNAL turns a closed peer into an error return instead
    // of a signal that would end the test program.
    const auto sendRaw = [&](const std::string& bytes) {
        const int connection = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_EQ(::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
        ::close(connection);
    };
    sendRaw("https://elsewhere.example/?x\n");
    sendRaw("glyphora://" + std::string(LinkChannel::MAX_LINK_BYTES + 100, 'a') + "\n");
    // The connection closes before a line end arrives, so this must count as a cut-off link and
    // not as a short one.
    sendRaw("glyphora://cut-short-without-a-line-end");
    // The one acceptable line goes last. Waiting for it gives the three before it time to show up,
    // and the exact comparison below then fails if one did.
    sendRaw("glyphora://open?last=1\n");

    std::vector<std::string> received;
    ASSERT_TRUE(PollUntil(
        [&] {
            for (std::string& link : listener->TakeReceived()) {
                received.push_back(link);
            }
        },
        [&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<std::string>{"glyphora://open?last=1"});
}

}  // namespace
}  // namespace glyphora

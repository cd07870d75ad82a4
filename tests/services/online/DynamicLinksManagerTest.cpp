/*
 * Checks how DynamicLinksManager turns incoming links into events that carry the query text and a
 * message type. A link comes either with the launch itself or from a second launch, which hands it
 * to the running game through a channel in the test folder. The tests pump frames until the event
 * or the console line has arrived, then compare the text and the type.
 */
#include "services/online/DynamicLinksManager.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/online/LinkChannel.h"
#include "services/online/OnlineTestSupport.h"

namespace glyphora {
namespace {

class DynamicLinksManagerTest : public test::OnlineServicesTest {
protected:
    DynamicLinksManagerTest() {
        // The event is static, so it can be subscribed to before a manager exists and no early
        // link is missed.
        DynamicLinksManager::OnDynamicLinkProcessed.Add(
            [this](const std::string& query, MessageType type) { processed.emplace_back(query, type); });
    }

    /// The game started with `launchLink`, listening for the links of later launches.
    DynamicLinksManager& Start(std::optional<std::string> launchLink) {
        links =
            std::make_unique<LocalLinkService>(std::move(launchLink), LinkListener::Listen(folder.Path()));
        DynamicLinksManager& manager = holder.AddBehaviour<DynamicLinksManager>(*links, diagnostics);
        manager.Initialize(DependencyStatus::Available);
        return manager;
    }
    /// A second launch of the game, in a thread of its own, handing `link` over.
    bool LaunchAgainWith(const std::string& link) {
        bool handed = false;
        std::thread second([&] { handed = LinkChannel::TryHandToRunningInstance(folder.Path(), link); });
        // Joining before the return makes it safe to read `handed`, which the other thread writes.
        second.join();
        return handed;
    }

    std::vector<std::pair<std::string, MessageType>> processed;
};

TEST_F(DynamicLinksManagerTest, ALinkHandedToTheRunningGameBySecondLaunchArrivesAsBackground) {
    DynamicLinksManager& manager = Start("glyphora://open?from=launch");
    ASSERT_TRUE(PumpUntil([&] { return processed.size() == 1; }));
    EXPECT_EQ(processed[0], std::pair(std::string("from=launch"), MessageType::DEEPLINK_NOTRUNNING));

    engine.RunFrames(180);  // 3 s after Initialize
    // The first question mark starts the query and the second is left at its front; neither may
    // reach the listeners.
    ASSERT_TRUE(LaunchAgainWith("glyphora://open??pack=3&ref=mail"));
    ASSERT_TRUE(PumpUntil([&] { return processed.size() == 2; }));
    EXPECT_EQ(processed[1], std::pair(std::string("pack=3&ref=mail"), MessageType::DEEPLINK_BACKGROUND))
        << "both extra question marks are removed";
    EXPECT_EQ(manager.LastLink(), "pack=3&ref=mail");
    EXPECT_EQ(manager.LastMessageType(), MessageType::DEEPLINK_BACKGROUND);
}

TEST_F(DynamicLinksManagerTest, ALinkWithoutAQueryIsLoggedAndIgnored) {
    Start(std::nullopt);
    engine.RunFrames(60);
    // No query, an empty query and a real one; the last shows that the manager still handles links
    // after ignoring two.
    for (const char* link : {"glyphora://open", "glyphora://open?", "glyphora://open?x=1"}) {
        ASSERT_TRUE(LaunchAgainWith(link)) << link;
    }
    // Waits on the console, not on the events: the ignored links raise no event, but each of the
    // three is logged.
    ASSERT_TRUE(PumpUntil([&] { return diagnostics.console.size() == 3; }));
    EXPECT_EQ(diagnostics.console,
              (std::vector<std::string>{"Received dynamic link ", "Received dynamic link ",
                                        "Received dynamic link x=1"}));
    EXPECT_EQ(processed,
              (std::vector<std::pair<std::string, MessageType>>{{"x=1", MessageType::DEEPLINK_BACKGROUND}}));
}

}  // namespace
}  // namespace glyphora

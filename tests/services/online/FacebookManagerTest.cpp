/*
 * Checks when FacebookManager reports an activation, by counting the entries the local SDK writes
 * to a file in its state folder. Creation alone reports nothing until Poll completes the
 * initialisation; after that, each return from a pause adds one.
 */
#include "services/online/FacebookManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTestSupport.h"
#include "platform/online/LocalSocialSdk.h"
#include "platform/store/StoreTestSupport.h"

namespace glyphora {
namespace {

std::size_t Activations(const std::filesystem::path& stateDir) {
    const std::string text = testing::ReadBytes(stateDir / "social" / "activations.jsonl");
    std::size_t count = 0;
    for (std::size_t at = text.find("activate_app"); at != std::string::npos;
         at = text.find("activate_app", at + 1)) {
        // Going on one character later is enough, as "activate_app" cannot overlap itself.
        ++count;
    }
    return count;
}

class FacebookManagerTest : public test::EngineTest {};

TEST_F(FacebookManagerTest,
       ActivationsAreReportedAtCreationAfterInitialisingAndOnEachReturnFromTheBackground) {
    testing::TemporaryFolder folder;
    LocalSocialSdk sdk(folder.Path(), {});
    world.CreateNode("Host").AddBehaviour<FacebookManager>(sdk, engine.Application());
    EXPECT_EQ(Activations(folder.Path()), 0u) << "the SDK is still initialising";
    sdk.Poll();
    EXPECT_EQ(Activations(folder.Path()), 1u);

    engine.Application().NotifyPause(true);
    // Going into the background adds nothing; only the return does.
    EXPECT_EQ(Activations(folder.Path()), 1u);
    engine.Application().NotifyPause(false);
    EXPECT_EQ(Activations(folder.Path()), 2u);
}

}  // namespace
}  // namespace glyphora

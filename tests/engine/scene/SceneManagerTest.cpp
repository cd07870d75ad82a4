/*
 * Checks how scenes are opened, closed and replaced in a world, using builder functions registered
 * by name. A valid Open or Close only files a request and returns a SceneOperation; the change is
 * made in the next frame, so tests look at the world both before and after RunFrame. The fixture
 * registers two scenes whose roots record their lifecycle hooks in a shared journal. Root names
 * then show what exists, and the journal shows what ran and in which order. The last test drives a
 * complete scene switch from a coroutine that awaits the operations.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/routine/Waits.h"

namespace glyphora {
namespace {

using test::HookRecorder;
using Names = std::vector<std::string>;

// Keeps the world's own order of roots, so the comparisons below check the order as well as the
// names.
Names RootNames(const World& world) {
    Names names;
    for (const Node* root : world.Roots()) {
        names.push_back(root->Name());
    }
    return names;
}

class SceneManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        for (const char* name : {"LoadingScene", "MainScene"}) {
            // The builder runs long after this loop, so it captures name by value. The pointer
            // stays valid because it refers to a string literal.
            scenes.Register(name, [this, name](World& built) {
                built.CreateNode(std::string(name) + "Root").AddBehaviour<HookRecorder>(journal, name);
            });
        }
    }
    SceneManager& scenes = world.Scenes();
};

TEST_F(SceneManagerTest, AnOpeningIsCarriedOutAtTheStartOfTheNextFrameAndPolledThere) {
    const SceneOperation opening = scenes.Open("LoadingScene");
    EXPECT_FALSE(opening.IsDone());
    EXPECT_TRUE(world.Roots().empty());
    engine.RunFrame();
    EXPECT_TRUE(opening.Succeeded());
    EXPECT_EQ(RootNames(world), (Names{"LoadingSceneRoot"}));
    // Built before the update phase: its behaviours start and update in that same frame.
    EXPECT_EQ(journal, (Names{"LoadingScene.Awake", "LoadingScene.OnEnable", "LoadingScene.Start",
                              "LoadingScene.Update", "LoadingScene.LateUpdate"}));
    EXPECT_EQ(scenes.ActiveSceneName(), "LoadingScene");
}

TEST_F(SceneManagerTest, AdditiveScenesStayBesideEachOtherAndCloseByName) {
    scenes.Open("LoadingScene");
    scenes.Open("MainScene", SceneOpenMode::Additive);
    engine.RunFrame();
    EXPECT_EQ(scenes.OpenSceneNames(), (Names{"LoadingScene", "MainScene"}));
    EXPECT_EQ(RootNames(world), (Names{"LoadingSceneRoot", "MainSceneRoot"}));
    // An additive opening does not take over as the active scene; the one opened first keeps that
    // role.
    EXPECT_EQ(scenes.ActiveSceneName(), "LoadingScene");

    journal.clear();
    const SceneOperation closing = scenes.Close("LoadingScene");
    EXPECT_EQ(RootNames(world).size(), 2u);
    engine.RunFrame();
    EXPECT_TRUE(closing.Succeeded());
    EXPECT_EQ(RootNames(world), (Names{"MainSceneRoot"}));
    // With the active scene closed, the remaining one becomes active.
    EXPECT_EQ(scenes.ActiveSceneName(), "MainScene");
    EXPECT_EQ(journal.front(), "LoadingScene.OnDisable");
    EXPECT_EQ(journal[1], "LoadingScene.OnDestroy");
}

TEST_F(SceneManagerTest, ASingleOpeningReplacesEveryRootThatIsNotKeptAcrossScenes) {
    Node& holder = world.CreateNode("FirebaseManagers");
    world.KeepAcrossScenes(holder);
    world.CreateNode("Loose");  // made while no scene was open: it belongs to none
    scenes.Open("LoadingScene");
    scenes.Open("MainScene", SceneOpenMode::Additive);
    engine.RunFrame();
    world.CreateNode("Spawned");  // joins the active scene
    EXPECT_EQ(RootNames(world), (Names{"FirebaseManagers", "LoadingSceneRoot", "MainSceneRoot", "Spawned"}));

    // Opening a scene that is already open is allowed in the default mode, because the old copy is
    // replaced. "LoadingSceneRoot" and "Spawned" go too, just as "Loose" went in the first
    // opening.
    scenes.Open("MainScene");
    engine.RunFrame();
    EXPECT_EQ(RootNames(world), (Names{"FirebaseManagers", "MainSceneRoot"}));
    EXPECT_EQ(scenes.OpenSceneNames(), (Names{"MainScene"}));
    EXPECT_TRUE(world.IsKeptAcrossScenes(holder));
}

TEST_F(SceneManagerTest, ClosingTheActiveSceneTakesTheRootsMadeInItAlong) {
    scenes.Open("LoadingScene");
    scenes.Open("MainScene", SceneOpenMode::Additive);
    engine.RunFrame();
    // Belongs to LoadingScene, which is active because it was opened first, and so disappears with
    // it.
    world.CreateNode("Spawned");
    scenes.Close("LoadingScene");
    engine.RunFrame();
    EXPECT_EQ(RootNames(world), (Names{"MainSceneRoot"}));
}

TEST_F(SceneManagerTest, OnlyRootsCanBeKeptAcrossScenes) {
    Node& root = world.CreateNode("Root");
    Node& child = world.CreateNode("Child", &root);
    world.KeepAcrossScenes(child);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Root/Child"));
    EXPECT_FALSE(world.IsKeptAcrossScenes(child));
    world.KeepAcrossScenes(root);
    // The child now counts as kept because its root is, although keeping it directly was refused.
    EXPECT_TRUE(world.IsKeptAcrossScenes(child));
}

TEST_F(SceneManagerTest, FailedRequestsAreDoneButNotSucceeded) {
    const SceneOperation unknown = scenes.Open("Nowhere");
    // An unknown name fails inside Open itself, without waiting for a frame.
    EXPECT_TRUE(unknown.IsDone());
    EXPECT_FALSE(unknown.Succeeded());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));

    // Requests are carried out in the order they were made. This one comes before the opening
    // below it, so MainScene is not open yet and the closing fails.
    const SceneOperation notOpen = scenes.Close("MainScene");
    scenes.Open("MainScene");
    // Unlike a single opening, an additive one cannot replace the open copy, so it is refused and
    // one root remains.
    const SceneOperation twice = scenes.Open("MainScene", SceneOpenMode::Additive);
    engine.RunFrame();
    EXPECT_TRUE(notOpen.IsDone());
    EXPECT_FALSE(notOpen.Succeeded());
    EXPECT_TRUE(twice.IsDone());
    EXPECT_FALSE(twice.Succeeded());
    EXPECT_EQ(RootNames(world), (Names{"MainSceneRoot"}));
}

TEST_F(SceneManagerTest, ABuilderThatThrowsLeavesNothingBehindAndWakesNothing) {
    scenes.Register("Broken", [this](World& built) {
        // Made before the throw, so there is something to undo. The journal stays empty because
        // hooks such as Awake run only after the builder has returned.
        built.CreateNode("Half").AddBehaviour<HookRecorder>(journal, "half");
        throw std::runtime_error("missing layout");
    });
    const SceneOperation opening = scenes.Open("Broken", SceneOpenMode::Additive);
    engine.RunFrame();
    EXPECT_FALSE(opening.Succeeded());
    EXPECT_TRUE(world.Roots().empty());
    EXPECT_FALSE(scenes.IsOpen("Broken"));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing layout"));
}

TEST_F(SceneManagerTest, OpenedScenesAreAnnouncedAfterTheirHooksRan) {
    Names announced;
    const Subscription opened = scenes.sceneOpened.Subscribe([&](const std::string& name) {
        announced.push_back(name + " after " + std::to_string(journal.size()) + " hooks");
    });
    scenes.Open("LoadingScene");
    engine.RunFrame();
    // The two hooks are Awake and OnEnable. Start comes later, in the update phase of the same
    // frame.
    EXPECT_EQ(announced, (Names{"LoadingScene after 2 hooks"}));
}

// The loading screen's switch: open the main scene beside it, wait until it is open, close itself.
class Loader : public Behaviour {
public:
    explicit Loader(Names& steps) : steps(steps) {}

protected:
    void Start() override { StartRoutine(SwitchScenes(GetWorld(), steps)); }

private:
    static Routine SwitchScenes(World& world, Names& steps) {
        // Start runs in frame 1, so the request is filed there and carried out at the start of
        // frame 2. The routine resumes in that same frame.
        co_await world.Scenes().Open("MainScene", SceneOpenMode::Additive);
        steps.push_back("main open at frame " + std::to_string(world.GetClock().FrameCount()));
        const SceneOperation closing = world.Scenes().Close("LoadingScene");
        // Closing the scene destroys the node that owns this routine, so the coroutine is freed
        // during this wait and the line below never runs.
        co_await closing;
        steps.push_back("unreachable: the routine went with its scene");
    }

    Names& steps;
};

TEST_F(SceneManagerTest, ALoadingRoutineSwitchesScenesByPollingTheOperations) {
    Names steps;
    // Takes the place of the builder that SetUp registered under the same name.
    scenes.Register("LoadingScene",
                    [&steps](World& built) { built.CreateNode("Loading").AddBehaviour<Loader>(steps); });
    scenes.Open("LoadingScene");
    // The switch is over by frame 3. The extra frame would give a surviving routine the chance to
    // add its second step.
    engine.RunFrames(4);
    EXPECT_EQ(steps, (Names{"main open at frame 2"}));  // requested in frame 1
    EXPECT_EQ(scenes.OpenSceneNames(), (Names{"MainScene"}));
}

}  // namespace
}  // namespace glyphora

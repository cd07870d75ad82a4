/*
 * Fixes the contract of behaviour hooks: which run at once, which wait for a frame, and in what
 * order. Most tests add recorders that write "name.Hook" to a shared journal, then change the tree
 * or run frames and compare the journal. Awake, OnEnable and OnDisable follow a change of activity
 * immediately, whereas Start, Update and LateUpdate come from the frame. Destroy is a request
 * carried out after the late updates, so a frame has to run before its effects can be checked. The
 * journal is often cleared after the setup to leave out the waking hooks.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"

namespace glyphora {
namespace {

using test::HookRecorder;
using Journal = std::vector<std::string>;

class LifecycleTest : public test::EngineTest {};

TEST_F(LifecycleTest, HooksRunInTheirOrderOverABehavioursLife) {
    Node& node = world.CreateNode("Node");
    auto& recorder = node.AddBehaviour<HookRecorder>(journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    engine.RunFrames(2);
    // Switching takes effect at once, outside a frame. Enabling again repeats OnEnable but neither
    // Awake nor Start.
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    engine.RunFrame();
    // The node still gets a full Update and LateUpdate in the next frame before OnDisable and
    // OnDestroy end its life.
    world.Destroy(node);
    engine.RunFrame();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                "a.LateUpdate", "a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate",
                                "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, EveryStartOfAFrameRunsBeforeAnyUpdate) {
    world.CreateNode("A").AddBehaviour<HookRecorder>(journal, "a");
    world.CreateNode("B").AddBehaviour<HookRecorder>(journal, "b");
    // Drops the Awake and OnEnable entries that adding the recorders has already written.
    journal.clear();
    engine.RunFrame();
    EXPECT_EQ(journal,
              (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ABehaviourOnAnInactiveNodeWakesOnlyWhenTheNodeIsActivated) {
    Node& parent = world.CreateNode("Parent");
    parent.SetActive(false);
    // The child's own flag is on; only the inactive parent holds its behaviour back.
    Node& child = world.CreateNode("Child", &parent);
    child.AddBehaviour<HookRecorder>(journal, "c");
    engine.RunFrame();
    EXPECT_TRUE(journal.empty());
    // Waking does not wait for a frame: Awake and OnEnable are in the journal as soon as SetActive
    // returns.
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, ANeverWokenBehaviourGetsNoDestroyHook) {
    Node& node = world.CreateNode("Sleeping");
    node.SetActive(false);
    node.AddBehaviour<HookRecorder>(journal, "s");
    // OnDisable and OnDestroy are owed only after Awake has run, so a sleeping behaviour goes
    // without either.
    world.Destroy(node);
    engine.RunFrame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, ActivityPropagatesDownTheTreeAndAChildKeepsItsOwnFlag) {
    Node& root = world.CreateNode("Root");
    Node& middle = world.CreateNode("Middle", &root);
    Node& leaf = world.CreateNode("Leaf", &middle);
    Node& off = world.CreateNode("Off", &middle);
    // Switched off before its recorder is added, so "o" never wakes and must not appear in any of
    // the lists below.
    off.SetActive(false);
    middle.AddBehaviour<HookRecorder>(journal, "m");
    leaf.AddBehaviour<HookRecorder>(journal, "l");
    off.AddBehaviour<HookRecorder>(journal, "o");
    journal.clear();

    root.SetActive(false);
    EXPECT_FALSE(leaf.IsActiveInHierarchy());
    // The parent's state changes what the leaf is in the hierarchy, not its own flag. That flag is
    // what lets the leaf come back with the root, while Off stays inactive.
    EXPECT_TRUE(leaf.IsActiveSelf());
    EXPECT_EQ(journal, (Journal{"m.OnDisable", "l.OnDisable"}));

    journal.clear();
    root.SetActive(true);
    EXPECT_TRUE(leaf.IsActiveInHierarchy());
    EXPECT_FALSE(off.IsActiveInHierarchy());
    EXPECT_EQ(journal, (Journal{"m.OnEnable", "l.OnEnable"}));

    journal.clear();
    // Being disabled before the first frame does not use up Start; it still comes, once, before
    // the first Update.
    engine.RunFrame();
    EXPECT_EQ(journal,
              (Journal{"m.Start", "l.Start", "m.Update", "l.Update", "m.LateUpdate", "l.LateUpdate"}));
}

TEST_F(LifecycleTest, MovingANodeUnderAnInactiveParentDisablesIt) {
    Node& hidden = world.CreateNode("Hidden");
    hidden.SetActive(false);
    Node& node = world.CreateNode("Node");
    node.AddBehaviour<HookRecorder>(journal, "n");
    journal.clear();
    // A move re-evaluates activity at once, just as SetActive does. Moving back to the top level
    // enables the node again.
    node.SetParent(&hidden);
    EXPECT_EQ(journal, (Journal{"n.OnDisable"}));
    node.SetParent(nullptr);
    EXPECT_EQ(journal, (Journal{"n.OnDisable", "n.OnEnable"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndDisablesBeforeDestroyingInTreeOrder) {
    class DestroysInUpdate : public Behaviour {
    public:
        DestroysInUpdate(Journal& journal, Node& victim) : journal(journal), victim(victim) {}

    protected:
        void Update() override {
            GetWorld().Destroy(victim);
            // Written straight after the request, when the victim must not yet count as being
            // destroyed.
            journal.push_back(victim.IsBeingDestroyed() ? "already gone" : "still there after Destroy");
        }

    private:
        Journal& journal;
        Node& victim;
    };
    Node& parent = world.CreateNode("Parent");
    Node& child = world.CreateNode("Child", &parent);
    parent.AddBehaviour<HookRecorder>(journal, "p");
    child.AddBehaviour<HookRecorder>(journal, "c");
    // Refers to the child although only the parent is destroyed, to show that the whole subtree
    // goes.
    const Ref<Node> childRef = child;
    // Created last, so its update comes after those of the parent and the child. The two still get
    // their LateUpdate, and both are disabled before either is destroyed.
    world.CreateNode("Killer").AddBehaviour<DestroysInUpdate>(journal, parent);
    journal.clear();

    engine.RunFrame();
    EXPECT_EQ(journal, (Journal{"p.Start", "c.Start", "p.Update", "c.Update", "still there after Destroy",
                                "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
                                "c.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.Find("Parent"), nullptr);
}

TEST_F(LifecycleTest, ADelayedDestroyHappensOnTheFrameTheDelayIsReached) {
    Node& node = world.CreateNode("Doomed");
    const Ref<Node> ref = node;
    world.Destroy(node, 0.5);
    // With frames of 1/60 s, 29 of them make about 0.483 s and the 30th reaches 0.5 s. The node
    // must outlive the first 29 and be gone after the 30th.
    engine.RunFrames(29);
    EXPECT_TRUE(ref);
    engine.RunFrame();
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyRequestsMadeByDestroyHooksAreCarriedOutInTheSamePhase) {
    class TakesAlong : public Behaviour {
    public:
        explicit TakesAlong(Node& other) : other(other) {}

    protected:
        // Asks for another destruction while destructions are being carried out. The ref must
        // still be valid here, and it is, because nothing else destroys the other node.
        void OnDestroy() override { GetWorld().Destroy(*other.Get()); }

    private:
        Ref<Node> other;
    };
    Node& second = world.CreateNode("Second");
    Node& first = world.CreateNode("First");
    first.AddBehaviour<TakesAlong>(second);
    const Ref<Node> secondRef = second;
    world.Destroy(first);
    // A single frame has to remove both nodes; a request held over to the next frame would leave
    // secondRef set.
    engine.RunFrame();
    EXPECT_FALSE(secondRef);
}

TEST_F(LifecycleTest, ABehaviourAddedDuringUpdateStartsOnTheNextFrame) {
    class Spawner : public Behaviour {
    public:
        explicit Spawner(Journal& journal) : journal(journal) {}

    protected:
        void Update() override {
            // Spawns once only, so the second frame adds nothing but the hooks of the first
            // spawned node.
            if (!spawned) {
                spawned = true;
                GetWorld().CreateNode("Spawned").AddBehaviour<HookRecorder>(journal, "new");
            }
        }

    private:
        Journal& journal;
        bool spawned = false;
    };
    world.CreateNode("Spawner").AddBehaviour<Spawner>(journal);
    // Awake and OnEnable run inside the spawner's update. Start, Update and LateUpdate are held
    // back until the next frame, even though this one has its late updates still to come.
    engine.RunFrame();
    EXPECT_EQ(journal, (Journal{"new.Awake", "new.OnEnable"}));
    engine.RunFrame();
    EXPECT_EQ(journal, (Journal{"new.Awake", "new.OnEnable", "new.Start", "new.Update", "new.LateUpdate"}));
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedWithItsNodeAndTheFrameGoesOn) {
    class Faulty : public Behaviour {
    protected:
        void Update() override { throw std::runtime_error("bad update"); }
    };
    // Created before the healthy node, so the exception is thrown ahead of the other's Update and
    // would cut it off if it escaped.
    world.CreateNode("Broken").AddBehaviour<Faulty>();
    world.CreateNode("Fine").AddBehaviour<HookRecorder>(journal, "f");
    engine.RunFrame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Update of Broken failed: bad update"));
    EXPECT_EQ(journal.back(), "f.LateUpdate");
}

TEST_F(LifecycleTest, ATemplatesHooksRunAfterItsWholeBuildInTreeOrder) {
    class FindsPart : public Behaviour {
    public:
        explicit FindsPart(Journal& journal) : journal(journal) {}

    protected:
        void Awake() override {
            journal.push_back(GetNode().GetBehaviourInChildren<HookRecorder>() ? "part found"
                                                                               : "part missing");
        }

    private:
        Journal& journal;
    };
    world.Templates().Register("Widget", [this](Node& instance) {
        // Added before the part exists. Its Awake can find the part only because hooks are held
        // back until the builder has returned.
        instance.AddBehaviour<FindsPart>(journal);
        world.CreateNode("Part", &instance).AddBehaviour<HookRecorder>(journal, "part");
        journal.push_back("built");
    });
    Node* widget = world.Instantiate("Widget");
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->Name(), "Widget");
    EXPECT_EQ(journal, (Journal{"built", "part found", "part.Awake", "part.OnEnable"}));
}

TEST_F(LifecycleTest, AFailingOrUnknownTemplateYieldsNullAndWakesNothing) {
    world.Templates().Register("Broken", [this](Node& instance) {
        // Added before the throw, so there is a behaviour that could wake. Neither the failed
        // build nor the frame after it may run its hooks.
        instance.AddBehaviour<HookRecorder>(journal, "b");
        throw std::runtime_error("no sprite");
    });
    EXPECT_EQ(world.Instantiate("Broken"), nullptr);
    EXPECT_EQ(world.Instantiate("Missing"), nullptr);
    engine.RunFrame();
    EXPECT_TRUE(journal.empty());
    // The half-built instance must not stay behind as a root.
    EXPECT_TRUE(world.Roots().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no sprite"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
}

TEST_F(LifecycleTest, TheWorldsEndDeliversTheLastHooks) {
    {
        // Declared before the world, so it is destroyed after it. No frame runs in this scope:
        // leaving it is what delivers OnDisable and OnDestroy.
        ManualClock ownClock;
        World own(ownClock);
        own.CreateNode("Node").AddBehaviour<HookRecorder>(journal, "n");
    }
    EXPECT_EQ(journal, (Journal{"n.Awake", "n.OnEnable", "n.OnDisable", "n.OnDestroy"}));
}

}  // namespace
}  // namespace glyphora

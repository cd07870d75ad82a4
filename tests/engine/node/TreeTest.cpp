/*
 * Covers the node tree as a structure: lookups by path, tag and behaviour type, the order of
 * siblings, moves between parents, refs to destroyed objects and the draw order. The tests build
 * small trees, change them and compare the names in the order the engine returns them. Two helpers
 * turn nodes into names so that a failure prints readable lists. Changes to the tree show at once,
 * except for destruction, which needs a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/node/DrawOrder.h"

namespace glyphora {
namespace {

using test::Host;

std::vector<std::string> Names(const std::vector<Node*>& nodes) {
    std::vector<std::string> names;
    for (const Node* node : nodes) {
        names.push_back(node->Name());
    }
    return names;
}

std::vector<std::string> ChildNames(const Node& parent) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        names.push_back(parent.Child(i).Name());
    }
    return names;
}

class TreeTest : public test::EngineTest {};

TEST_F(TreeTest, PathsFollowTheFirstChildOfEachName) {
    Node& canvas = world.CreateNode("Canvas");
    Node& board = world.CreateNode("Board", &canvas);
    Node& firstCell = world.CreateNode("Cell", &board);
    // A second child of the same name, which the path lookup must pass over in favour of the
    // first.
    world.CreateNode("Cell", &board);
    Node& label = world.CreateNode("Label", &firstCell);
    label.SetActive(false);

    EXPECT_EQ(world.Find("Canvas/Board/Cell/Label"), &label);  // inactive nodes are found too
    EXPECT_EQ(world.Find("/Canvas/Board"), &board);
    EXPECT_EQ(world.Find("Canvas"), &canvas);
    // A node's own Find starts at its children, so the path leaves out the node's name.
    EXPECT_EQ(canvas.Find("Board/Cell"), &firstCell);
    EXPECT_EQ(label.Path(), "Canvas/Board/Cell/Label");
    EXPECT_EQ(world.Find("Canvas/Missing/Cell"), nullptr);
    // The world's lookup starts at the roots and does not search deeper for a first name that is
    // no root.
    EXPECT_EQ(world.Find("Board"), nullptr);
    EXPECT_EQ(canvas.Find(""), nullptr);
}

TEST_F(TreeTest, TagLookupsSkipInactiveNodesAndKeepTreeOrder) {
    Node& a = world.CreateNode("A");
    Node& b = world.CreateNode("B", &a);
    Node& c = world.CreateNode("C");
    Node& hidden = world.CreateNode("Hidden");
    for (Node* node : {&a, &b, &c, &hidden}) {
        node->AddTag("Coin");
    }
    hidden.SetActive(false);
    // Tagging the node a second time must not list it twice.
    c.AddTag("Coin");
    EXPECT_EQ(Names(world.FindAllWithTag("Coin")), (std::vector<std::string>{"A", "B", "C"}));
    a.RemoveTag("Coin");
    // The child keeps its own tag when its parent loses one, and it comes before C in tree order.
    EXPECT_EQ(world.FindWithTag("Coin"), &b);
    EXPECT_EQ(world.FindWithTag("Gem"), nullptr);
}

TEST_F(TreeTest, SiblingIndexReordersChildrenAndRoots) {
    Node& parent = world.CreateNode("Parent");
    for (const char* name : {"0", "1", "2", "3"}) {
        world.CreateNode(name, &parent);
    }
    // The index is the position after the move: taking "0" out leaves 1, 2, 3, and putting it in
    // at 2 gives 1, 2, 0, 3.
    parent.Child(0).SetSiblingIndex(2);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"1", "2", "0", "3"}));
    parent.Child(3).SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"3", "1", "2", "0"}));
    parent.Child(1).SetAsLastSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"3", "2", "0", "1"}));
    EXPECT_EQ(parent.Child(2).SiblingIndex(), 2u);

    // Roots are ordered in the same way as the children of a node.
    world.CreateNode("Other").SetSiblingIndex(0);
    EXPECT_EQ(Names(world.Roots()), (std::vector<std::string>{"Other", "Parent"}));
}

TEST_F(TreeTest, ReparentingRefusesCyclesAndKeepsTheNodeAlive) {
    Node& a = world.CreateNode("A");
    Node& b = world.CreateNode("B", &a);
    Node& c = world.CreateNode("C");
    // B is A's child, so this move would close a cycle. It is refused with a logged error and A
    // remains a root.
    a.SetParent(&b);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot move A"));
    EXPECT_EQ(a.Parent(), nullptr);
    b.SetParent(&c);
    EXPECT_EQ(ChildNames(c), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(a.ChildCount() == 0 && b.IsDescendantOf(c));
    // A node that becomes a root goes to the end of the roots, so B comes after C.
    b.SetParent(nullptr);
    EXPECT_EQ(Names(world.Roots()), (std::vector<std::string>{"A", "C", "B"}));
}

TEST_F(TreeTest, BehavioursAreFoundOnTheNodeAndBelowActiveNodesUnlessAskedOtherwise) {
    class Marker : public Behaviour {};
    Node& root = world.CreateNode("Root");
    Node& off = world.CreateNode("Off", &root);
    Marker& deep = world.CreateNode("Deep", &off).AddBehaviour<Marker>();
    root.AddBehaviour<Host>();
    // Deep's own flag stays on; the inactive node between it and the root is what hides it from
    // the default search.
    off.SetActive(false);
    EXPECT_EQ(root.GetBehaviour<Marker>(), nullptr);
    EXPECT_NE(root.GetBehaviour<Host>(), nullptr);
    EXPECT_EQ(root.GetBehaviourInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetBehaviourInChildren<Marker>(true), &deep);
    off.SetActive(true);
    EXPECT_EQ(root.GetBehaviourInChildren<Marker>(), &deep);
}

TEST_F(TreeTest, RefsAnswerNullOnceTheirObjectIsDestroyed) {
    Node& node = world.CreateNode("Node");
    Host& host = node.AddBehaviour<Host>();
    const Ref<Node> nodeRef = node;
    // A ref to a derived behaviour converts to a ref to its base and follows the same object.
    const Ref<Behaviour> behaviourRef = Ref<Host>(host);
    EXPECT_EQ(nodeRef.Get(), &node);
    EXPECT_EQ(behaviourRef.Get(), &host);
    EXPECT_FALSE(Ref<Node>());
    world.Destroy(node);
    engine.RunFrame();
    EXPECT_EQ(nodeRef.Get(), nullptr);
    EXPECT_EQ(behaviourRef.Get(), nullptr);
    // A ref whose object is gone compares equal to one that never had an object.
    EXPECT_TRUE(nodeRef == Ref<Node>());
}

TEST_F(TreeTest, DrawOrderIsTreeOrderWithLiftedSubtreesAboveTheirLayer) {
    Node& board = world.CreateNode("Board");
    Node& cell = world.CreateNode("Cell", &board);
    world.CreateNode("Letter", &cell);
    world.CreateNode("OtherCell", &board);
    world.CreateNode("Overlay");
    // Higher layers are drawn later, and within a layer the tree order holds.
    world.CreateNode("Popup").SetDrawLayer(2);
    world.CreateNode("Hidden").SetActive(false);
    EXPECT_EQ(Names(CollectDrawOrder(world)),
              (std::vector<std::string>{"Board", "Cell", "Letter", "OtherCell", "Overlay", "Popup"}));

    // A tutorial lifts one cell above the dimming overlay, but not above the popup.
    cell.SetDrawLayer(1);
    // Letter has no layer of its own and goes up with Cell. OtherCell stays in the lowest layer,
    // so it now comes before both.
    EXPECT_EQ(Names(CollectDrawOrder(world)),
              (std::vector<std::string>{"Board", "OtherCell", "Overlay", "Cell", "Letter", "Popup"}));
}

}  // namespace
}  // namespace glyphora

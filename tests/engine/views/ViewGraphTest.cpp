/*
 * Checks a navigation graph whose nodes each name a set of views. Moving to a node hides views
 * that only the old node shows, shows those of the new one and leaves shared ones alone. The graph
 * keeps the path walked for going back, and named links offer moves that depend on the current
 * node. The views live in a registry that also owns the graph.
 */
#include "engine/views/ViewGraph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node/Node.h"
#include "engine/views/ViewRegistry.h"
#include "engine/views/ViewsTestSupport.h"

namespace glyphora {
namespace {

using test::RaiseCounter;

// The category under which the fixture registers and looks up its views.
constexpr const char* POPUPS = "Popups";

// Main and Game share the Header view while Settings does without it, so moves between the three
// cover a view that is kept, one that is left and one that returns.
class ViewGraphTest : public test::ViewsTest {
protected:
    ViewGraphTest() {
        ViewSettings header;
        // Keeps the header out of the reported screens, so the list in the first test holds only
        // the main view of each node.
        header.reportsScreen = false;
        views.Add(world.CreateNode("Header"), POPUPS, "Header", header);
        for (const char* name : {"Main", "Game", "Settings"}) {
            views.Add(world.CreateNode(name), POPUPS, name);
        }
        graph.AddNode("Main", {{POPUPS, "Main"}, {POPUPS, "Header"}});
        graph.AddNode("Game", {{POPUPS, "Game"}, {POPUPS, "Header"}});
        graph.AddNode("Settings", {{POPUPS, "Settings"}});
        graph.AddLink("Main", "Play", "Game");
        graph.AddLink("Game", "Home", "Main");
    }

    View& ViewOf(const char* name) { return *views.First(POPUPS, name); }
    using History = std::vector<std::string>;

    // Must be declared before `graph`, which is a reference obtained from it.
    ViewRegistry views{screens};
    ViewGraph& graph = views.Graph("GlyphoraGraphController");
};

TEST_F(ViewGraphTest, MovingToANodeHidesTheViewsItLeavesAndShowsItsOwn) {
    const RaiseCounter headerShown(ViewOf("Header").finishedShowing);
    EXPECT_TRUE(graph.GoToNode("Main"));
    EXPECT_EQ(graph.CurrentNode(), "Main");
    EXPECT_EQ(ViewOf("Main").State(), Visibility::Showing);
    EXPECT_EQ(ViewOf("Header").State(), Visibility::Showing);
    engine.RunFrames(15);

    graph.GoToNode("Game");
    EXPECT_EQ(ViewOf("Main").State(), Visibility::Hiding);
    EXPECT_EQ(ViewOf("Game").State(), Visibility::Showing);
    EXPECT_EQ(ViewOf("Header").State(), Visibility::Shown);  // both nodes show it: left alone
    engine.RunFrames(15);
    EXPECT_EQ(ViewOf("Main").State(), Visibility::Hidden);
    // Still 1 after the move to Game: the shared header was not shown a second time.
    EXPECT_EQ(headerShown.count, 1);

    graph.GoToNode("Game");  // again: a new showing of its views
    EXPECT_EQ(reported, (std::vector<std::string>{"Main", "Game", "Game"}));
    // Going to the current node again reports its screen anew but adds no step to go back to.
    EXPECT_EQ(graph.History(), History{"Main"});

    // Hidden behind the graph's back, without a transition. The graph has to go by the view's real
    // state later, not by what it showed last.
    ViewOf("Header").Hide(true);
    graph.GoToNode("Settings");
    graph.GoToNode("Main");  // the header went away meanwhile: it comes back
    EXPECT_EQ(ViewOf("Header").State(), Visibility::Showing);
    EXPECT_EQ(ViewOf("Settings").State(), Visibility::Hiding);
}

// Going back removes the last entry and does not record the node it leaves. Going to a node
// already in the history cuts the list from that node on: from Game with {Main, Settings}, a move
// to Settings leaves {Main}.
TEST_F(ViewGraphTest, GoingBackFollowsTheHistoryAndRevisitingANodeCutsIt) {
    struct Move {
        const char* node;  // null: go back
        const char* current;
        History history;
    };
    const Move moves[] = {
        {"Main", "Main", {}},
        {"Game", "Game", {"Main"}},
        {"Settings", "Settings", {"Main", "Game"}},
        {nullptr, "Game", {"Main"}},
        {nullptr, "Main", {}},
        {"Game", "Game", {"Main"}},
        {"Main", "Main", {}},  // back where it began: nothing to go back to
        {"Settings", "Settings", {"Main"}},
        {"Game", "Game", {"Main", "Settings"}},
        {"Settings", "Settings", {"Main"}},
    };
    for (const Move& move : moves) {
        EXPECT_TRUE(move.node != nullptr ? graph.GoToNode(move.node) : graph.GoBack());
        EXPECT_EQ(graph.CurrentNode(), move.current);
        EXPECT_EQ(graph.History(), move.history) << "after moving to " << move.current;
    }
    EXPECT_TRUE(graph.GoBack());
    // With an empty history the call is refused and the current node stays.
    EXPECT_FALSE(graph.GoBack());
    EXPECT_EQ(graph.CurrentNode(), "Main");
    // The moves above ran without a frame between them, so views were turned round in
    // mid-transition; they must still settle to match the final node.
    engine.RunFrames(30);
    EXPECT_EQ(ViewOf("Main").State(), Visibility::Shown);
    EXPECT_EQ(ViewOf("Settings").State(), Visibility::Hidden);
}

// The same link name works or fails by the current node: Play starts at Main, so it is refused at
// Game without moving.
TEST_F(ViewGraphTest, LinksLeadOnlyFromTheirOwnNode) {
    graph.GoToNode("Main");
    EXPECT_TRUE(graph.Follow("Play"));
    EXPECT_EQ(graph.CurrentNode(), "Game");
    EXPECT_FALSE(graph.Follow("Play"));
    EXPECT_EQ(graph.CurrentNode(), "Game");
    EXPECT_TRUE(graph.Follow("Home"));
    EXPECT_EQ(graph.CurrentNode(), "Main");
    // Home leads to Main, which was in the history, so the list is cut to nothing instead of
    // growing to {Main, Game}.
    EXPECT_EQ(graph.History(), History{});
}

TEST_F(ViewGraphTest, AnUnknownNodeIsRefusedWithAWarning) {
    graph.GoToNode("Main");
    EXPECT_FALSE(graph.GoToNode("Shop"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Shop"));
    EXPECT_EQ(graph.CurrentNode(), "Main");
    EXPECT_EQ(views.FindGraph("GlyphoraGraphController"), &graph);
    // Looking for an unknown graph gives null, unlike a node lookup through GoToNode, which
    // answers false and logs a warning.
    EXPECT_EQ(views.FindGraph("OtherController"), nullptr);
}

}  // namespace
}  // namespace glyphora

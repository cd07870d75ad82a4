#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphora {

class ViewRegistry;

/// A view by category and name.
struct ViewId {
    std::string category;
    std::string name;
    friend bool operator==(const ViewId&, const ViewId&) = default;
};

/// A small navigation graph of screens: named nodes, each showing a set of views while it is the
/// current node, and named links from one node to another. Moving to another node hides the views of
/// the node left that the new node does not show, then shows the new node's views (animated); a view
/// that both nodes show is left as it is, unless it has been hidden meanwhile. Made and owned by a
/// ViewRegistry. Main thread only.
///
/// History: each move remembers the node left, and GoBack returns to the node remembered last. Moving
/// to a node that is in the history cuts the history back to before it, so going Main → Game → Main
/// leaves nothing to go back to, and the history never holds more entries than there are nodes.
class ViewGraph {
public:
    ViewGraph(std::string name, ViewRegistry& views) : name(std::move(name)), views(views) {}
    ViewGraph(const ViewGraph&) = delete;
    ViewGraph& operator=(const ViewGraph&) = delete;

    const std::string& Name() const { return name; }

    /// Adds the node, or replaces the views of the node of that name.
    void AddNode(std::string node, std::vector<ViewId> shownViews);
    bool HasNode(std::string_view node) const;
    /// A link named `trigger` from `from` to `to`; a second link of the same name from the same node
    /// replaces the first. The nodes are looked up when the link is followed.
    void AddLink(std::string from, std::string trigger, std::string to);

    /// Moves to the node from wherever the graph stands. Moving to the current node shows its views
    /// again (a new showing each) and leaves the history alone. False, with a warning, for an unknown
    /// node.
    bool GoToNode(std::string_view node);
    /// Moves along the current node's link of that name; false when it has none.
    bool Follow(std::string_view trigger);
    /// Returns to the node remembered last; false when the history is empty.
    bool GoBack();

    /// Empty before the first move.
    const std::string& CurrentNode() const { return current; }
    /// The nodes GoBack would return to, the next one last.
    const std::vector<std::string>& History() const { return history; }

private:
    struct GraphNode {
        std::string name;
        std::vector<ViewId> shownViews;
    };
    struct Link {
        std::string from;
        std::string trigger;
        std::string to;
    };

    const GraphNode* FindNode(std::string_view node) const;
    void Enter(const GraphNode& next);

    std::string name;
    ViewRegistry& views;
    std::vector<GraphNode> nodes;
    std::vector<Link> links;
    std::string current;
    std::vector<std::string> history;
};

}  // namespace glyphora

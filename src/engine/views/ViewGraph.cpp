/*
 * Moves between named nodes by hiding and showing views through the registry. GoToNode, Follow and
 * GoBack pick the target and Enter carries out the change. History is settled before Enter runs,
 * because showing a view can run code that moves this graph again. Nodes and links are found by
 * linear search, and a later definition replaces an earlier one with the same key.
 */
#include "engine/views/ViewGraph.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"
#include "engine/views/ViewRegistry.h"

namespace glyphora {

void ViewGraph::AddNode(std::string node, std::vector<ViewId> shownViews) {
    const auto found = std::find_if(nodes.begin(), nodes.end(),
                                    [&node](const GraphNode& each) { return each.name == node; });
    if (found != nodes.end()) {
        found->shownViews = std::move(shownViews);
    } else {
        nodes.push_back({std::move(node), std::move(shownViews)});
    }
}

bool ViewGraph::HasNode(std::string_view node) const {
    return FindNode(node) != nullptr;
}

void ViewGraph::AddLink(std::string from, std::string trigger, std::string to) {
    const auto found = std::find_if(links.begin(), links.end(), [&](const Link& link) {
        return link.from == from && link.trigger == trigger;
    });
    if (found != links.end()) {
        found->to = std::move(to);
    } else {
        links.push_back({std::move(from), std::move(trigger), std::move(to)});
    }
}

bool ViewGraph::GoToNode(std::string_view node) {
    const GraphNode* next = FindNode(node);
    if (next == nullptr) {
        Log::Warning("View graph " + name + " has no node \"" + std::string(node) + "\"");
        return false;
    }
    if (next->name != current) {
        // With history A, B and current C, going to D gives A, B, C, while going to B leaves just
        // A. In the second case C is not remembered, which keeps names in the history unique.
        const auto seen = std::find(history.begin(), history.end(), next->name);
        if (seen != history.end()) {
            history.erase(seen, history.end());
        } else if (!current.empty()) {
            // Before the first move there is no current node, so nothing is remembered and GoBack
            // has nowhere to go.
            history.push_back(current);
        }
    }
    Enter(*next);
    return true;
}

bool ViewGraph::Follow(std::string_view trigger) {
    const auto found = std::find_if(links.begin(), links.end(), [&](const Link& link) {
        return link.from == current && link.trigger == trigger;
    });
    if (found == links.end()) {
        return false;
    }
    const std::string to = found->to;  // the move may add links
    return GoToNode(to);
}

// Takes the last entry off without remembering the node left, so repeated calls walk steadily
// backwards and there is no way forward again except by a new move.
bool ViewGraph::GoBack() {
    if (history.empty()) {
        return false;
    }
    const GraphNode* previous = FindNode(history.back());
    history.pop_back();
    if (previous == nullptr) {
        return false;
    }
    Enter(*previous);
    return true;
}

const ViewGraph::GraphNode* ViewGraph::FindNode(std::string_view node) const {
    const auto found =
        std::find_if(nodes.begin(), nodes.end(), [node](const GraphNode& each) { return each.name == node; });
    return found == nodes.end() ? nullptr : &*found;
}

void ViewGraph::Enter(const GraphNode& next) {
    // Copies: the showings below may run code that changes the graph.
    const std::vector<ViewId> shown = next.shownViews;
    std::vector<ViewId> left;
    // Entering the current node again leaves the list of views to hide empty. No view then counts
    // as kept, so each one gets a new showing.
    const bool again = next.name == current;
    if (const GraphNode* leaving = FindNode(current); leaving != nullptr && !again) {
        left = leaving->shownViews;
    }
    // Set after the old node has been looked up and before any view changes, so code run by a hide
    // or show already sees the new node. The reference to the new node is not used past this
    // point, since adding nodes can move their storage.
    current = next.name;
    const auto showsIn = [](const std::vector<ViewId>& list, const ViewId& view) {
        return std::find(list.begin(), list.end(), view) != list.end();
    };
    for (const ViewId& view : left) {
        if (!showsIn(shown, view)) {
            views.Hide(view.category, view.name);
        }
    }
    for (const ViewId& id : shown) {
        // A view both nodes show stays as it is, unless it went away meanwhile.
        const bool kept = showsIn(left, id);
        // Several views may share one id, so each is judged by its own state: one still Showing or
        // Shown is left alone, while one hidden by other code is brought back.
        for (View* view : views.FindAll(id.category, id.name)) {
            if (!kept || view->State() == Visibility::Hidden || view->State() == Visibility::Hiding) {
                view->Show();
            }
        }
    }
}

}  // namespace glyphora

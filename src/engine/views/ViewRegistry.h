#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node/Ref.h"
#include "engine/views/Transition.h"
#include "engine/views/View.h"
#include "engine/views/ViewGraph.h"

namespace glyphora {

class Node;
class ScreenTracker;

/// The views of the scene set-up by category and name, and the view graphs that move between them.
/// Views are kept by Ref: a destroyed view simply drops out of every lookup. Owned by the composition
/// root; `screens` must outlive it and every view it made. Main thread only.
class ViewRegistry {
public:
    /// An empty factory means RoutineTransition.
    explicit ViewRegistry(ScreenTracker& screens, TransitionFactory transitions = {});
    ViewRegistry(const ViewRegistry&) = delete;
    ViewRegistry& operator=(const ViewRegistry&) = delete;

    /// Makes `node` a view: adds the View behaviour and puts it in its starting state (the node is
    /// deactivated unless the view starts visible). The reference lives as long as the node.
    View& Add(Node& node, std::string category, std::string name, const ViewSettings& settings = {});

    /// The first living view of that category and name, in the order they were added; null when none.
    View* First(std::string_view category, std::string_view name) const;
    /// Every living view of that category and name, in the order they were added.
    std::vector<View*> FindAll(std::string_view category, std::string_view name) const;
    /// True when any view of that category and name is visible.
    bool IsVisible(std::string_view category, std::string_view name) const;
    /// Shows (hides) every view of that category and name; returns how many there were.
    std::size_t Show(std::string_view category, std::string_view name, bool instant = false);
    std::size_t Hide(std::string_view category, std::string_view name, bool instant = false);

    /// The graph of that name, made empty on first use.
    ViewGraph& Graph(std::string_view name);
    /// The graph of that name, or null.
    ViewGraph* FindGraph(std::string_view name) const;

private:
    ScreenTracker& screens;
    TransitionFactory transitions;
    std::vector<Ref<View>> views;
    std::vector<std::unique_ptr<ViewGraph>> graphs;
};

}  // namespace glyphora

/*
 * Keeps the views in the order they were added and resolves a category and name to those still
 * alive. Add creates a view and registers it; Show, Hide and IsVisible all go through FindAll, so
 * they act on each match, while First stops at the earliest. It also creates the view graphs,
 * which call back into these same lookups when they move.
 */
#include "engine/views/ViewRegistry.h"

#include <algorithm>
#include <utility>

#include "engine/node/Node.h"

namespace glyphora {

ViewRegistry::ViewRegistry(ScreenTracker& screens, TransitionFactory transitions)
    : screens(screens), transitions(std::move(transitions)) {}

View& ViewRegistry::Add(Node& node, std::string category, std::string name, const ViewSettings& settings) {
    View& view =
        node.AddBehaviour<View>(std::move(category), std::move(name), settings, screens, transitions);
    // Comes after the behaviour is attached, because setting the state poses and activates the
    // node through it. No showing is reported for a view that starts visible.
    view.SetInitialState(settings.startsVisible);
    // Entries of destroyed views are swept out only here; until then the lookups skip them, as
    // their Ref gives null.
    std::erase_if(views, [](const Ref<View>& entry) { return !entry; });
    views.emplace_back(view);
    return view;
}

View* ViewRegistry::First(std::string_view category, std::string_view name) const {
    for (const Ref<View>& entry : views) {
        View* view = entry.Get();
        if (view != nullptr && view->Category() == category && view->Name() == name) {
            return view;
        }
    }
    return nullptr;
}

std::vector<View*> ViewRegistry::FindAll(std::string_view category, std::string_view name) const {
    std::vector<View*> found;
    for (const Ref<View>& entry : views) {
        View* view = entry.Get();
        if (view != nullptr && view->Category() == category && view->Name() == name) {
            found.push_back(view);
        }
    }
    return found;
}

bool ViewRegistry::IsVisible(std::string_view category, std::string_view name) const {
    const std::vector<View*> found = FindAll(category, name);
    // A view on its way out still counts as visible until its hide completes.
    return std::any_of(found.begin(), found.end(), [](const View* view) { return view->IsVisible(); });
}

std::size_t ViewRegistry::Show(std::string_view category, std::string_view name, bool instant) {
    // Over a snapshot: a showing may add views. Pointers stay valid within the frame.
    const std::vector<View*> found = FindAll(category, name);
    for (View* view : found) {
        view->Show(instant);
    }
    // Counts matches, not changes: with two matches, one of them already shown, the result is 2. A
    // result of 0 means no living view has that id.
    return found.size();
}

std::size_t ViewRegistry::Hide(std::string_view category, std::string_view name, bool instant) {
    const std::vector<View*> found = FindAll(category, name);
    // Views already hidden ignore the call but are still part of the returned count.
    for (View* view : found) {
        view->Hide(instant);
    }
    return found.size();
}

ViewGraph& ViewRegistry::Graph(std::string_view name) {
    if (ViewGraph* existing = FindGraph(name)) {
        return *existing;
    }
    // Each graph has its own allocation, so references handed out earlier stay valid when the
    // vector grows.
    graphs.push_back(std::make_unique<ViewGraph>(std::string(name), *this));
    return *graphs.back();
}

ViewGraph* ViewRegistry::FindGraph(std::string_view name) const {
    const auto found = std::find_if(graphs.begin(), graphs.end(),
                                    [name](const auto& graph) { return graph->Name() == name; });
    return found == graphs.end() ? nullptr : found->get();
}

}  // namespace glyphora

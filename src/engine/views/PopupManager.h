#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"
#include "engine/views/Popup.h"
#include "engine/views/PopupDatabase.h"
#include "engine/views/Transition.h"

namespace glyphora {

class ApplicationEvents;
class Node;
class ScreenTracker;
class World;

/// The popup framework: registered popups by name (its PopupDatabase), built from their templates
/// under the popup layer (this behaviour's node), shown at once on top or through a queue, hidden with
/// their transitions, the back key routed to the top popup, and a touch blocker behind the top popup.
/// Main thread only.
///
/// The stack: every popup from the start of its showing to the end of its hiding is on it, the newest
/// on top (drawn last). Showing a popup that is on it already brings it to the top. The blocker, a
/// full-screen child with a RaycastBlocker, is active while the stack is not empty and sits just
/// below the top popup, so only the top popup takes input.
///
/// The queue: ShowQueued waits while any popup is on the stack; the first waiting popup shows as soon
/// as the stack empties (in the frame the last hiding ends), then the next, one at a time.
///
/// The back key (ApplicationEvents::backKey), while this behaviour is active and enabled: with no popup
/// on the stack, backPressedWithoutPopup is raised (the current screen may act on it); with the top
/// popup in a transition, the key is ignored; otherwise the top popup's backPressed is raised and, when
/// its entry closes on back, the popup is hidden.
class PopupManager final : public Behaviour {
public:
    /// Above every layer the game's screens use, so popups draw over everything.
    static constexpr int DRAW_LAYER = 1000;
    static constexpr std::string_view LAYER_NAME = "Popups";
    static constexpr std::string_view BLOCKER_NAME = "Blocker";

    /// `application` and `screens` must outlive this behaviour. An empty factory means
    /// RoutineTransition.
    PopupManager(ApplicationEvents& application, ScreenTracker& screens, TransitionFactory transitions = {});

    /// Makes the popup layer: a root node LAYER_NAME stretched over the canvas, in DRAW_LAYER and kept
    /// across scenes (the database is loaded once per process), carrying a new manager.
    static PopupManager& CreateLayer(World& world, ApplicationEvents& application, ScreenTracker& screens,
                                     TransitionFactory transitions = {});

    PopupDatabase& Database() { return database; }

    /// The popup of that name, its instance built (hidden) on first use; null when the name is not
    /// registered or its template fails (the World logs that). Valid until the popup's node is destroyed.
    Popup* Get(std::string_view name);
    /// Shows the popup at once, on top of any popup up; `onFinishedShowing` runs once when this showing
    /// is over (at once for a popup already fully shown) and is dropped if a hiding comes first. Null,
    /// with an error logged, for an unknown name.
    Popup* Show(std::string_view name, std::function<void()> onFinishedShowing = {});
    /// Shows the popup through the queue (at once when no popup is up and none waits). False, with an
    /// error logged, for an unknown name.
    bool ShowQueued(std::string_view name);
    /// Hides the popup with its transition, or at once, and drops it from the queue. False for an
    /// unknown name.
    bool Hide(std::string_view name, bool instant = false);

    /// The newest popup on the stack that is showing or shown (not one that is hiding); null when none.
    Popup* LastShown() const;
    /// True while any popup is on the stack (showing, shown or hiding).
    bool IsAnyVisible() const { return Top() != nullptr; }
    /// The names waiting in the queue, first first.
    std::vector<std::string> Waiting() const { return {waiting.begin(), waiting.end()}; }
    /// The blocker node (null before this behaviour wakes). The app may give it a dimming image.
    Node* Blocker() const { return blocker.Get(); }

    /// See the back key above.
    Event<> backPressedWithoutPopup;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Popup;

    void Present(Popup& popup, std::function<void()> onFinishedShowing);
    void PopupHidden(Popup& popup);
    void Forget(Popup& popup);
    Popup* Top() const;
    void ArrangeBlocker();
    void AdvanceQueue();
    void OnBackKey();

    ApplicationEvents& application;
    ScreenTracker& screens;
    TransitionFactory transitions;
    PopupDatabase database;
    std::map<std::string, Ref<Popup>, std::less<>> instances;
    std::vector<Ref<Popup>> stack;  // bottom first
    std::deque<std::string> waiting;
    Ref<Node> blocker;
    Subscription backKey;
    bool advancing = false;
};

}  // namespace glyphora

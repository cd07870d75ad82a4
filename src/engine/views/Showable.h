#pragma once

#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "engine/node/Behaviour.h"
#include "engine/views/Transition.h"

namespace glyphora {

class ScreenTracker;

/// Where a popup or view stands. Hidden is the not-visible state (its node inactive); Showing and
/// Hiding are the transitions; every state but Hidden counts as visible.
enum class Visibility { Hidden, Showing, Shown, Hiding };

/// The common part of Popup and View: a behaviour that shows and hides its own node through a
/// Transition, keeps the visibility state, reports each showing to a ScreenTracker and tells when a
/// showing or a hiding has finished. Its node is active exactly while it is visible. Main thread only.
///
/// State changes (BeginShow, BeginHide):
///   Hidden  → Showing: the node is activated in the hidden pose and moves in; a length of 0 or an
///                      instant request, or a node inactive through its parents, goes straight to Shown.
///   Showing → Shown when the move ends (finishedShowing), Hiding → Hidden likewise (finishedHiding).
///   A hide while showing, or a show while hiding, turns the move round from where it stands.
///   A show while already shown is a new showing that is over at once: reported, finishedShowing raised.
/// Deactivating the node's parents or disabling the behaviour during a move ends the move at once, as
/// if its time had passed; destroying the node ends it without notifications.
class Showable : public Behaviour {
public:
    /// The registered name (a popup's name, a view's name).
    const std::string& Name() const { return name; }
    Visibility State() const { return state; }
    bool IsVisible() const { return state != Visibility::Hidden; }
    /// Showing or Hiding.
    bool IsInTransition() const { return state == Visibility::Showing || state == Visibility::Hiding; }
    double ShowSeconds() const { return showSeconds; }
    double HideSeconds() const { return hideSeconds; }

    /// Raised each time a showing is over (the node fully in), on the frame the move ends.
    Event<> finishedShowing;
    /// Raised each time a hiding is over, after the node has been deactivated.
    Event<> finishedHiding;

protected:
    /// `screens` may be null (the showings are then not reported); otherwise it must outlive this
    /// behaviour. An empty factory means RoutineTransition.
    Showable(std::string name, double showSeconds, double hideSeconds, ScreenTracker* screens,
             TransitionFactory transitions);

    void BeginShow(bool instant);
    void BeginHide(bool instant);
    /// Sets the state without a showing or a hiding (no report, no notification): Shown with the node
    /// active in the shown pose, or Hidden with the node inactive.
    void SetInitialState(bool visible);

    /// Each time a showing is over, just before finishedShowing.
    virtual void OnShown() {}
    /// When a hiding starts (also an instant one).
    virtual void OnHideStarted() {}
    /// Each time a hiding is over: the node is inactive; finishedHiding follows.
    virtual void OnHidden() {}

    void OnDisable() override;

private:
    Transition& GetTransition();
    void CompleteShow();
    void CompleteHide();

    std::string name;
    double showSeconds;
    double hideSeconds;
    ScreenTracker* screens;
    TransitionFactory transitions;
    std::unique_ptr<Transition> transition;  // made on first use, once the behaviour has its node
    Visibility state = Visibility::Hidden;
};

}  // namespace glyphora

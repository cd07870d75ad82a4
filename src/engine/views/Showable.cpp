/*
 * Runs the state machine that shows and hides a node, with a Transition doing the movement.
 * BeginShow and BeginHide set the state first, then either start a move whose callback completes
 * it or snap and complete at once. Hooks, reports and events run other code in the middle of these
 * steps, so the state is checked again after those that come before a move.
 */
#include "engine/views/Showable.h"

#include <utility>

#include "engine/node/Node.h"
#include "engine/views/RoutineTransition.h"
#include "engine/views/ScreenTracker.h"

namespace glyphora {

Showable::Showable(std::string name, double showSeconds, double hideSeconds, ScreenTracker* screens,
                   TransitionFactory transitions)
    : name(std::move(name)),
      showSeconds(showSeconds),
      hideSeconds(hideSeconds),
      screens(screens),
      transitions(transitions ? std::move(transitions) : RoutineTransition::Factory()) {}

void Showable::BeginShow(bool instant) {
    const Visibility before = state;
    if (before == Visibility::Shown) {
        if (screens != nullptr) {
            screens->Report(name);
        }
        OnShown();
        finishedShowing.Raise();
        return;
    }
    if (before == Visibility::Hidden) {
        // The hidden pose is set before activation; otherwise the node would become active in
        // whatever pose it last had.
        GetTransition().Snap(TransitionDirection::Out);
        GetNode().SetActive(true);
    }
    state = Visibility::Showing;
    if (screens != nullptr) {
        screens->Report(name);
        if (state != Visibility::Showing) {
            return;  // a listener of the report has moved it on already
        }
    }
    // Play needs an active, enabled host and would drop its callback without one, leaving the
    // state at Showing, so that case snaps instead.
    if (instant || showSeconds <= 0.0 || !IsActiveAndEnabled()) {
        GetTransition().Snap(TransitionDirection::In);
        // Repeating a show while still Showing lets the running move and its callback carry on; an
        // instant repeat took the branch above. Coming from Hiding, Play replaces the hide, so
        // CompleteHide does not run for it.
        CompleteShow();
    } else if (before != Visibility::Showing) {
        GetTransition().Play(TransitionDirection::In, showSeconds, [this] { CompleteShow(); });
    }
}

void Showable::BeginHide(bool instant) {
    if (state == Visibility::Hidden) {
        return;
    }
    if (state != Visibility::Hiding) {
        state = Visibility::Hiding;
        OnHideStarted();
        // OnHideStarted may have shown the view again; going on would hide it against that newer
        // request.
        if (state != Visibility::Hiding) {
            return;
        }
        if (!instant && hideSeconds > 0.0 && IsActiveAndEnabled()) {
            GetTransition().Play(TransitionDirection::Out, hideSeconds, [this] { CompleteHide(); });
            return;
        }
    } else if (!instant) {
        return;  // already on its way out
    }
    // Reached by an instant hide, by one that cannot be animated, and by an instant request that
    // cuts short a hide under way. The last does not call OnHideStarted again.
    GetTransition().Snap(TransitionDirection::Out);
    CompleteHide();
}

void Showable::SetInitialState(bool visible) {
    state = visible ? Visibility::Shown : Visibility::Hidden;
    GetTransition().Snap(visible ? TransitionDirection::In : TransitionDirection::Out);
    GetNode().SetActive(visible);
}

void Showable::OnDisable() {
    if (GetNode().IsBeingDestroyed()) {
        return;
    }
    // The routine behind the move stops with this behaviour: finish the move instead of leaving the
    // state half-way for ever.
    if (state == Visibility::Showing) {
        GetTransition().Snap(TransitionDirection::In);
        CompleteShow();
    } else if (state == Visibility::Hiding) {
        GetTransition().Snap(TransitionDirection::Out);
        CompleteHide();
    }
}

Transition& Showable::GetTransition() {
    if (!transition) {
        transition = transitions(*this);
    }
    return *transition;
}

void Showable::CompleteShow() {
    state = Visibility::Shown;
    OnShown();
    finishedShowing.Raise();
}

void Showable::CompleteHide() {
    // Set before the node is deactivated, so that an OnDisable caused by the deactivation finds no
    // move left to finish and the hiding completes once.
    state = Visibility::Hidden;
    GetNode().SetActive(false);
    OnHidden();
    finishedHiding.Raise();
}

}  // namespace glyphora

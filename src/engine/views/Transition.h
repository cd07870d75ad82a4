#pragma once

#include <functional>
#include <memory>

namespace glyphora {

class Behaviour;

/// Which way a popup or view moves: in (towards fully shown) or out (towards fully hidden).
enum class TransitionDirection { In, Out };

/// How a popup or view moves in and out: one object per popup or view, made for its behaviour (the
/// host) by a TransitionFactory, animating the host's node. The default is RoutineTransition; another
/// implementation (a tween) can take its place through the factory without touching the popups.
/// Main thread only.
class Transition {
public:
    virtual ~Transition() = default;

    /// Starts moving the node in or out over `seconds` of game time from the pose it has now, replacing
    /// any move under way (whose `finished` then never runs). `finished` runs exactly once, on the frame
    /// the move ends, unless Play or Snap comes first. The host must be active and enabled; a move is
    /// dropped, `finished` with it, when the host stops being so.
    virtual void Play(TransitionDirection direction, double seconds, std::function<void()> finished) = 0;
    /// Drops any move under way, without its `finished`, and puts the node in the end pose of
    /// `direction` at once.
    virtual void Snap(TransitionDirection direction) = 0;
};

/// Makes the transition of one popup or view. The host outlives the transition it is given.
using TransitionFactory = std::function<std::unique_ptr<Transition>(Behaviour& host)>;

}  // namespace glyphora

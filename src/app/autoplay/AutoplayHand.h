#pragma once

#include <deque>
#include <variant>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/math/Geometry.h"

namespace glyphora {

class ApplicationEvents;
class InputFrame;
class Node;

/// The autoplayer's hand: the gestures it was given, played one step a frame (a pointer event, the
/// application going to the background or coming back, or a rest), as a player's finger would.
class AutoplayHand {
public:
    /// Frames a hand rests after a gesture, so the screen answers before the next one.
    static constexpr int SETTLE_FRAMES = 20;

    /// A press and a release at the middle of `node`.
    void Click(const Node& node);
    /// A press and a release at `at`.
    void Tap(Vec2 at);
    /// A vertical drag through the list at `x`.
    void Drag(float x, float fromY, float toY);
    /// Press on the first point, a move to each point (the press frame casts no ray, so the first point
    /// is entered again), the release on the last. With `pauseAfter` > 0 the game goes to the
    /// background after that many points and comes back before the release, which then follows at once.
    void Trace(const std::vector<Vec2>& points, int pauseAfter = 0);
    void Rest(int frames);
    /// The application goes to the background and comes back after `frames`.
    void Pause(int frames);

    bool Busy() const { return !steps.empty(); }
    /// Plays the next step into this frame's input; false when there was nothing to play.
    bool Step(InputFrame& input, ApplicationEvents& application);
    /// Forgets every step: the game it played on is gone.
    void Drop() { steps.clear(); }

private:
    struct RestFrames {
        int frames;
    };
    struct Background {
        bool paused;
    };
    using Gesture = std::variant<InputEvent, RestFrames, Background>;

    std::deque<Gesture> steps;
};

/// Where a finger presses a cell: its middle, where its four quarters meet (the cell's hit area
/// catches it).
Vec2 PressPoint(const Rect& cell);

}  // namespace glyphora

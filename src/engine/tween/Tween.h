#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/node/Ref.h"
#include "engine/tween/Ease.h"

namespace glyphora {

class Node;

/// How a looping tween starts each cycle after the first: from its start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

/// One tween: a description built with the factories and setters below, handed to a TweenRunner to
/// play (TweenRunner::Play), plus its progress while it plays. Node tweens write the node's transform;
/// value tweens call a setter. A tween's target is checked at every step: once it is destroyed the
/// tween stops without touching it and without calling its on-complete callback.
///
/// Timing: the delay runs once, before the first cycle. The start value of a node tween is read when
/// its delay has run out (for a sequence's step: when the step starts), so a tween continues from
/// wherever the node stands then. Each cycle lasts the duration; the last one ends exactly on its end
/// value, and time beyond it is handed on (a sequence's next step starts with it). A yoyo cycle runs
/// the curve backwards, so an even number of yoyo cycles ends where the tween started. A tween without
/// duration completes at its first step, whatever its loops.
class Tween {
public:
    static constexpr int INFINITE_LOOPS = -1;

    /// The node's anchoredPosition to `to`.
    static Tween Move(Node& target, Vec2 to, double duration);
    /// The node's pivot to a canvas point (Node::SetWorldPosition).
    static Tween MoveWorld(Node& target, Vec2 canvasPoint, double duration);
    static Tween Scale(Node& target, Vec2 to, double duration);
    /// The turn about the screen's normal, in degrees.
    static Tween RotateZ(Node& target, float degrees, double duration);
    /// The node's own alpha.
    static Tween Fade(Node& target, float alpha, double duration);
    /// Calls `setter` with values from `from` to `to` while `guard` (the object the setter writes to)
    /// lives.
    static Tween Value(RefTarget& guard, float from, float to, double duration,
                       std::function<void(float)> setter);
    /// Waits: a pause between the steps of a sequence, or a delayed callback with OnComplete.
    static Tween Interval(double duration);
    /// Plays its steps one after another (Append); loops restart from the first step. A sequence is
    /// stopped as a whole when the target of one of its steps is destroyed.
    static Tween Sequence();

    /// Adds a step to a sequence; refused with an error on any other tween.
    Tween& Append(Tween step);
    /// The curve of a cycle; OutQuad unless set.
    Tween& SetEase(Ease value);
    /// Game seconds (or real seconds, see SetUnscaledTime) before the first cycle. Negative counts as 0.
    Tween& SetDelay(double seconds);
    /// The number of cycles: 1 by default, INFINITE_LOOPS for ever; 0 and other negative counts mean 1.
    /// Sequences restart: a yoyo sequence is refused with an error and restarts.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Runs on unscaled time: on while the game's time scale stands at 0 (menus over a paused game).
    Tween& SetUnscaledTime(bool value = true);
    /// Called once when the last cycle ends; never for a killed tween or a destroyed target.
    Tween& OnComplete(std::function<void()> action);

    bool UsesUnscaledTime() const { return unscaled; }

private:
    friend class TweenRunner;

    enum class Outcome { Running, Completed, TargetLost };
    struct Progress {
        Outcome outcome = Outcome::Running;
        double leftover = 0.0;  // seconds past the end, when completed
    };
    /// Moves the tween on by `delta` seconds: writes its target and, when it ends, calls its
    /// on-complete callback. A Kill() from a callback stops it there.
    Progress Advance(double delta) { return Run(delta, killed); }
    /// Stops the tween: a running Advance returns after the callback that called this, and later ones
    /// do nothing.
    void Kill() { killed = true; }
    bool IsKilled() const { return killed; }

    enum class Channel { None, AnchoredPosition, WorldPosition, Scale, RotationZ, Alpha, Value };

    Tween(Channel channel, double duration) : channel(channel), duration(duration < 0.0 ? 0.0 : duration) {}
    static Tween OnNode(Node& target, Channel channel, Vec2 to, double duration);

    bool TargetAlive() const;
    Vec2 Read() const;
    void Write(Vec2 value) const;
    void WriteAt(int cycleIndex, float share) const;
    // `stop` is the played tween's kill flag, so a callback deep inside a sequence can stop it all.
    Progress Run(double delta, const bool& stop);
    Progress RunCycles(double delta);
    Progress RunSteps(double delta, const bool& stop);
    Progress Complete(double leftover);
    /// Back to the state before its first step (a restarting sequence replays its steps).
    void Rewind();

    // The description.
    Channel channel;
    Ref<RefTarget> target;
    bool hasTarget = false;
    Node* node = nullptr;  // the target of node channels, used only while `target` lives
    std::function<void(float)> setter;
    Vec2 from;
    Vec2 to;
    double duration;
    double delay = 0.0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    std::function<void()> onComplete;
    std::vector<Tween> steps;
    bool sequence = false;

    // The progress.
    double delayLeft = 0.0;
    bool started = false;
    double elapsed = 0.0;  // within the current cycle
    int cycle = 0;
    std::size_t stepIndex = 0;
    bool killed = false;
};

}  // namespace glyphora

#pragma once

#include <functional>
#include <memory>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/views/Transition.h"

namespace glyphora {

/// The default transition: a frame-stepped routine on the host fades the node's alpha between 0 and 1
/// and grows its scale between HIDDEN_SCALE and 1, eased at both ends.
///
/// Timing follows the routine waits: a move of s seconds started in frame N, from rest, ends in the
/// first frame whose game time is s past frame N's (with 1/60 s frames, a 0.25 s show started in frame
/// N ends in frame N + 15), in the routine phase; the frames between show the poses in between. A move
/// that starts part-way (a hide while still showing) takes the matching share of its length.
class RoutineTransition final : public Transition {
public:
    static constexpr float HIDDEN_SCALE = 0.8f;

    explicit RoutineTransition(Behaviour& host) : host(host) {}

    void Play(TransitionDirection direction, double seconds, std::function<void()> finished) override;
    void Snap(TransitionDirection direction) override;

    /// The factory that gives every host a RoutineTransition.
    static TransitionFactory Factory();

private:
    Routine Run(double target, double seconds, std::function<void()> finished);
    void Pose(double shown);

    Behaviour& host;
    double shown = 1.0;  // 0 fully out, 1 fully in: where the node stands
    RoutineHandle running;
};

}  // namespace glyphora

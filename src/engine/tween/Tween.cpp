/*
 * Builds tweens and plays them by handing a time budget down. Run spends the delta on the delay
 * first, captures the start value once, then passes the rest to RunCycles for a single tween or
 * RunSteps for a sequence. What a finished step did not use comes back as leftover and feeds the
 * next step in the same call. The kill flag of the played tween travels down by reference, so
 * nested steps obey it and not their own.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/time/Clock.h"

namespace glyphora {

Tween Tween::OnNode(Node& target, Channel channel, Vec2 to, double duration) {
    Tween tween(channel, duration);
    // The Ref tells whether the node still lives; the raw pointer beside it cannot, so TargetAlive
    // must be checked before `node` is used.
    tween.target = Ref<RefTarget>(target);
    tween.hasTarget = true;
    tween.node = &target;
    tween.to = to;
    return tween;
}

Tween Tween::Move(Node& target, Vec2 to, double duration) {
    return OnNode(target, Channel::AnchoredPosition, to, duration);
}

Tween Tween::MoveWorld(Node& target, Vec2 canvasPoint, double duration) {
    return OnNode(target, Channel::WorldPosition, canvasPoint, duration);
}

Tween Tween::Scale(Node& target, Vec2 to, double duration) {
    return OnNode(target, Channel::Scale, to, duration);
}

Tween Tween::RotateZ(Node& target, float degrees, double duration) {
    return OnNode(target, Channel::RotationZ, {degrees, 0.0f}, duration);
}

Tween Tween::Fade(Node& target, float alpha, double duration) {
    return OnNode(target, Channel::Alpha, {alpha, 0.0f}, duration);
}

Tween Tween::Value(RefTarget& guard, float from, float to, double duration,
                   std::function<void(float)> setter) {
    Tween tween(Channel::Value, duration);
    tween.target = Ref<RefTarget>(guard);
    tween.hasTarget = true;
    tween.setter = std::move(setter);
    // The start value is fixed here: `node` stays null, so Run never reads one for this channel.
    tween.from = {from, 0.0f};
    tween.to = {to, 0.0f};
    return tween;
}

Tween Tween::Interval(double duration) {
    return Tween(Channel::None, duration);
}

Tween Tween::Sequence() {
    Tween tween(Channel::None, 0.0);
    tween.sequence = true;
    return tween;
}

Tween& Tween::Append(Tween step) {
    if (!sequence) {
        Log::Error("Tween::Append refused: the tween is not a sequence");
        return *this;
    }
    // The step keeps its own delay, ease, loops and callback, but runs on the delta the sequence
    // is given, whatever its own unscaled flag says.
    steps.push_back(std::move(step));
    return *this;
}

Tween& Tween::SetEase(Ease value) {
    ease = value;
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    delay = seconds < 0.0 ? 0.0 : seconds;
    // Run counts delayLeft down while `delay` keeps the full value, which Rewind needs to restore
    // it.
    delayLeft = delay;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    loops = count == INFINITE_LOOPS || count > 0 ? count : 1;
    if (sequence && type == LoopType::Yoyo) {
        Log::Error("A tween sequence cannot yoyo; it restarts instead");
        type = LoopType::Restart;
    }
    loopType = type;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool value) {
    unscaled = value;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    onComplete = std::move(action);
    return *this;
}

bool Tween::TargetAlive() const {
    return !hasTarget || static_cast<bool>(target);
}

Vec2 Tween::Read() const {
    const RectTransform& transform = node->Transform();
    switch (channel) {
        case Channel::AnchoredPosition:
            return transform.anchoredPosition;
        case Channel::WorldPosition:
            return node->WorldPosition();
        case Channel::Scale:
            return transform.scale;
        case Channel::RotationZ:
            return {transform.rotationZ, 0.0f};
        case Channel::Alpha:
            return {transform.alpha, 0.0f};
        case Channel::None:
        case Channel::Value:
            break;
    }
    return from;
}

void Tween::Write(Vec2 value) const {
    switch (channel) {
        case Channel::AnchoredPosition:
            node->Transform().anchoredPosition = value;
            break;
        case Channel::WorldPosition:
            node->SetWorldPosition(value);
            break;
        case Channel::Scale:
            node->Transform().scale = value;
            break;
        case Channel::RotationZ:
            node->Transform().rotationZ = value.x;
            break;
        case Channel::Alpha:
            node->Transform().alpha = value.x;
            break;
        case Channel::Value:
            setter(value.x);
            break;
        case Channel::None:
            break;
    }
}

void Tween::WriteAt(int cycleIndex, float share) const {
    // Cycles count from 0, so the odd ones run back: with two yoyo cycles the last is index 1, and
    // its share 1 becomes 0, which writes `from`.
    const bool backwards = loopType == LoopType::Yoyo && cycleIndex % 2 == 1;
    const float eased = ApplyEase(ease, backwards ? 1.0f - share : share);
    Write({Lerp(from.x, to.x, eased), Lerp(from.y, to.y, eased)});
}

Tween::Progress Tween::Run(double delta, const bool& stop) {
    if (stop) {
        return {};
    }
    // This comes before anything that touches the node, and is repeated on each call because the
    // target may be destroyed between frames, even during the delay.
    if (!TargetAlive()) {
        return {Outcome::TargetLost, 0.0};
    }
    if (delayLeft > 0.0) {
        if (!TimeReached(delta, delayLeft)) {
            delayLeft -= delta;
            return {};
        }
        // A 0.5 s delay met by a 0.6 s delta leaves 0.1 s for the first cycle. The max is needed
        // because the tolerance can end the delay slightly early, which would leave a negative
        // rest.
        delta = std::max(0.0, delta - delayLeft);
        delayLeft = 0.0;
    }
    if (!started) {
        started = true;
        // Read once per play, not per cycle, so all loops share the same start value. After a
        // Rewind it is read again, and a repeated step starts from wherever the node then stands.
        if (channel != Channel::Value && node != nullptr) {
            from = Read();
        }
    }
    return sequence ? RunSteps(delta, stop) : RunCycles(delta);
}

Tween::Progress Tween::RunCycles(double delta) {
    // Leaving here also keeps the divisions by `duration` below away from zero. The step uses no
    // time, so the whole delta is handed on.
    if (duration <= WAIT_TOLERANCE) {
        Write(to);
        return Complete(delta);
    }
    elapsed += delta;
    // Whole cycles at once: a long frame over a short looping tween must not loop per cycle.
    const int ended = static_cast<int>(std::floor((elapsed + WAIT_TOLERANCE) / duration));
    if (loops != INFINITE_LOOPS && cycle + ended >= loops) {
        // `elapsed` counts from the start of the current cycle, so only the cycles still due are
        // subtracted. With a duration of 0.5, 3 loops, cycle 1 and 1.2 s elapsed, two cycles end
        // and 1.2 - 2 * 0.5 = 0.2 s is left over.
        const double leftover = std::max(0.0, elapsed - (loops - cycle) * duration);
        cycle = loops;
        WriteAt(loops - 1, 1.0f);
        return Complete(leftover);
    }
    cycle += ended;
    // The tolerance may count a cycle as ended a hair early; the max stops that from giving a
    // negative share.
    elapsed = std::max(0.0, elapsed - ended * duration);
    WriteAt(cycle, static_cast<float>(elapsed / duration));
    return {};
}

Tween::Progress Tween::RunSteps(double delta, const bool& stop) {
    for (;;) {
        bool timePassed = false;
        while (stepIndex < steps.size()) {
            const double before = delta;
            const Progress step = steps[stepIndex].Run(delta, stop);
            // A callback or setter inside the step may have killed the played tween; without this
            // check the next step would still start.
            if (stop) {
                return {};
            }
            // A running step keeps stepIndex in place, so the next call resumes it. A lost target
            // is passed up and ends every enclosing sequence too.
            if (step.outcome != Outcome::Completed) {
                return step;
            }
            timePassed = timePassed || step.leftover < before;
            // With intervals of 0.5 s and 0.3 s, a delta of 0.6 s finishes the first and enters
            // the second with 0.1 s.
            delta = step.leftover;
            ++stepIndex;
        }
        ++cycle;
        if (loops != INFINITE_LOOPS && cycle >= loops) {
            return Complete(delta);
        }
        // Only the steps are rewound, not the sequence itself: its own delay must not run again,
        // and its cycle count must survive.
        for (Tween& step : steps) {
            step.Rewind();
        }
        stepIndex = 0;
        // Steps that used no time leave the delta as it was, so the loop could go round without
        // end. Such a sequence plays one cycle per call instead.
        if (!timePassed) {
            return {};  // a sequence that takes no time would otherwise loop for ever within one step
        }
    }
}

Tween::Progress Tween::Complete(double leftover) {
    // Runs before the result is returned, so a Kill() made here is seen by the enclosing RunSteps.
    // A step's callback runs again each time its sequence repeats.
    if (onComplete) {
        onComplete();
    }
    return {Outcome::Completed, leftover};
}

void Tween::Rewind() {
    // `from` is left alone: node tweens read it anew because `started` is cleared, while value
    // tweens have it only from their factory. The recursion resets nested sequences as well.
    delayLeft = delay;
    started = false;
    elapsed = 0.0;
    cycle = 0;
    stepIndex = 0;
    for (Tween& step : steps) {
        step.Rewind();
    }
}

}  // namespace glyphora

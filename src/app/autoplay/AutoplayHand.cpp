/*
 * Queues whole gestures as small steps and plays them back one per call of Step. The gesture
 * methods just append, so several can be lined up and run in the order given. Tap, Drag and Trace
 * each end with a rest, which keeps the next gesture apart from them.
 */
#include "app/autoplay/AutoplayHand.h"

#include "engine/input/InputFrame.h"
#include "engine/node/Node.h"
#include "engine/time/ApplicationEvents.h"

namespace glyphora {
namespace {

constexpr int DRAG_STEPS = 12;
constexpr int DRAG_HOLD_FRAMES = 8;

}  // namespace

Vec2 PressPoint(const Rect& cell) {
    return cell.Center();
}

void AutoplayHand::Click(const Node& node) {
    // The position is read now, not when the press is played, so a node that moves in between is
    // missed.
    Tap(node.WorldBounds().Center());
}

void AutoplayHand::Tap(Vec2 at) {
    steps.emplace_back(InputEvent{InputEventType::PointerDown, at, {}});
    steps.emplace_back(InputEvent{InputEventType::PointerUp, at, {}});
    Rest(SETTLE_FRAMES);
}

void AutoplayHand::Drag(float x, float fromY, float toY) {
    steps.emplace_back(InputEvent{InputEventType::PointerDown, {x, fromY}, {}});
    for (int step = 1; step <= DRAG_STEPS; ++step) {
        const float y = fromY + (toY - fromY) * static_cast<float>(step) / DRAG_STEPS;
        steps.emplace_back(InputEvent{InputEventType::PointerMove, {x, y}, {}});
    }
    // The finger rests before it lifts, so the list stops where it was dragged instead of gliding on.
    for (int still = 0; still < DRAG_HOLD_FRAMES; ++still) {
        steps.emplace_back(InputEvent{InputEventType::PointerMove, {x, toY}, {}});
    }
    steps.emplace_back(InputEvent{InputEventType::PointerUp, {x, toY}, {}});
    Rest(SETTLE_FRAMES);
}

void AutoplayHand::Trace(const std::vector<Vec2>& points, int pauseAfter) {
    if (points.empty()) {
        return;
    }
    steps.emplace_back(InputEvent{InputEventType::PointerDown, points.front(), {}});
    Vec2 last = points.front();
    for (std::size_t i = 0; i < points.size(); ++i) {
        last = points[i];
        steps.emplace_back(InputEvent{InputEventType::PointerMove, last, {}});
        // With four points and pauseAfter 2, the moves reach the second point, the pause follows,
        // and the release comes there; the last two points are left out. A value above the number
        // of points never pauses.
        if (pauseAfter > 0 && i + 1 == static_cast<std::size_t>(pauseAfter)) {
            Pause(SETTLE_FRAMES);
            break;
        }
    }
    steps.emplace_back(InputEvent{InputEventType::PointerUp, last, {}});
    Rest(SETTLE_FRAMES);
}

// Zero or fewer frames add no step, because even an empty rest would use up a frame in Step.
void AutoplayHand::Rest(int frames) {
    if (frames > 0) {
        steps.emplace_back(RestFrames{frames});
    }
}

// The two switches are separate steps, so even with no rest between them they fall on different
// frames.
void AutoplayHand::Pause(int frames) {
    steps.emplace_back(Background{true});
    Rest(frames);
    steps.emplace_back(Background{false});
}

bool AutoplayHand::Step(InputFrame& input, ApplicationEvents& application) {
    if (steps.empty()) {
        return false;
    }
    Gesture& next = steps.front();
    if (auto* rest = std::get_if<RestFrames>(&next)) {
        // The count is lowered inside the queue, so a rest of 20 takes 20 calls and leaves on the
        // last.
        if (--rest->frames <= 0) {
            steps.pop_front();
        }
        return true;
    }
    if (const auto* background = std::get_if<Background>(&next)) {
        application.NotifyPause(background->paused);
    } else {
        input.Push(std::get<InputEvent>(next));
    }
    steps.pop_front();
    return true;
}

}  // namespace glyphora

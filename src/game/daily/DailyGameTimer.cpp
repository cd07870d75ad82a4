/*
 * Builds and runs a mm:ss clock on real time. ShowAndStart resets the state and notes when the
 * clock appeared; Update waits out the start delay, fixes the start time and then recomputes the
 * elapsed time on each call until Stop. Both `_startTime` and `shownAt` use -1 for "not set", and
 * at most one of them is set at a time.
 */
#include "game/daily/DailyGameTimer.h"

#include <string>

#include "data/time/TimeUtils.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/style/Style.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

constexpr float DIGIT_WIDTH = 22.0f;
constexpr float COLON_WIDTH = 12.0f;
constexpr float HEIGHT = 44.0f;

}  // namespace

DailyGameTimer& DailyGameTimer::Build(Node& node) {
    const StyleSheet style;
    // Four digit slots of 22 and a colon of 12 make 100, plus the padding on both sides.
    const float width = 4 * DIGIT_WIDTH + COLON_WIDTH + 2 * style.spacing.m;
    node.Transform().sizeDelta = {width, HEIGHT};
    Image& face = AddFill(node, style.palette.surface, HEIGHT * 0.5f);
    face.edgeColor = style.palette.cellEdge;
    face.edgeDepth = 3;
    face.raycastTarget = false;
    DailyGameTimer& timer = node.AddBehaviour<DailyGameTimer>();
    const Font digits{FontWeight::ExtraBold, 26.0f};
    float x = style.spacing.m;
    // Each call advances `x` by its slot, so the order of the calls is the order on screen from
    // left to right.
    auto place = [&](std::string name, std::string text, float slot, Color color) -> Label& {
        Node& cell = PinnedNode(node, std::move(name), {0, 0.5f}, {x, -1.5f}, {slot, HEIGHT});
        x += slot;
        return AddText(cell, std::move(text), digits, color);
    };
    timer.number1 = &place("Number1", "0", DIGIT_WIDTH, style.palette.text);
    timer.number2 = &place("Number2", "0", DIGIT_WIDTH, style.palette.text);
    place("Colon", ":", COLON_WIDTH, style.palette.primary);
    timer.number3 = &place("Number3", "0", DIGIT_WIDTH, style.palette.text);
    timer.number4 = &place("Number4", "0", DIGIT_WIDTH, style.palette.text);
    return timer;
}

void DailyGameTimer::ShowAndStart() {
    _startTime = -1.0;
    _isStopped = false;
    spentTime = 0.0f;
    ShowDigits(0.0f);
    GetNode().SetActive(true);
    // Real time, like the count itself: a paused game does not hold the start back.
    shownAt = GetWorld().GetClock().RealTimeSinceStart();
}

void DailyGameTimer::Hide() {
    GetNode().SetActive(false);
}

void DailyGameTimer::Update() {
    const double now = GetWorld().GetClock().RealTimeSinceStart();
    // The count starts from the update that notices the delay is over, not from `shownAt` plus 1
    // s, so a late update still begins at 0.
    if (_startTime <= 0.0 && shownAt >= 0.0 && TimeReached(now, shownAt + START_DELAY_SECONDS)) {
        _startTime = now;
        shownAt = -1.0;
    }
    // Returning here leaves the digits and `spentTime` at the last update before Stop.
    if (_startTime <= 0.0 || _isStopped) {
        return;
    }
    // Taken from the fixed start instead of adding up frames, so gaps between updates count; the
    // subtraction is done in double before narrowing.
    spentTime = static_cast<float>(now - _startTime);
    ShowDigits(spentTime);
}

void DailyGameTimer::ShowDigits(float seconds) {
    const TimeHolder time = TimeUtils::ToTimeHolder(seconds);
    // 12 minutes 34 seconds fill the labels with 1, 2, 3 and 4.
    number1->text = std::to_string(time.Minutes / 10);
    number2->text = std::to_string(time.Minutes % 10);
    number3->text = std::to_string(time.Seconds / 10);
    number4->text = std::to_string(time.Seconds % 10);
}

}  // namespace glyphora

/*
 * Runs a countdown against a fixed end time on the game clock, redrawing the label at every update
 * and calling the stored action once at zero.
 */
#include "game/screen/LevelCountdown.h"

#include <algorithm>
#include <utility>

#include "data/time/TimeUtils.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/ui/Label.h"

namespace glyphora {

void LevelCountdown::StartCountdown(double seconds, std::function<void()> action) {
    onTimeIsUp = std::move(action);
    // Only the end is stored: 90 seconds started at game time 10 end at 100, so at 40 there are 60
    // left.
    endTime = GetWorld().GetClock().GameTime() + seconds;
    running = true;
    if (Node* clock = clockObject.Get()) {
        clock->SetActive(true);
    }
    ShowRemaining();
}

void LevelCountdown::Stop() {
    running = false;
    if (Node* clock = clockObject.Get()) {
        clock->SetActive(false);
    }
}

double LevelCountdown::Remaining() const {
    return running ? std::max(endTime - GetWorld().GetClock().GameTime(), 0.0) : 0.0;
}

void LevelCountdown::Update() {
    if (!running) {
        return;
    }
    ShowRemaining();
    if (Remaining() <= 0.0) {
        // The clock stays up at 00:00 behind the result popup.
        running = false;
        // Moved to a local with `running` already false, so the action can itself call
        // StartCountdown without overwriting the function being executed.
        const std::function<void()> action = std::move(onTimeIsUp);
        onTimeIsUp = {};
        if (action) {
            action();
        }
    }
}

void LevelCountdown::ShowRemaining() {
    if (Label* label = text.Get()) {
        label->text = TimeUtils::ToString(static_cast<float>(Remaining()));
    }
}

}  // namespace glyphora

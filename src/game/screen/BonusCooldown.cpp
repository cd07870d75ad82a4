/*
 * Runs a countdown over a hint button. StartCooldown fixes the end time on the game clock, Update
 * redraws the time left from it on each frame, and Stop runs the stored action once the end is
 * reached. Since the remainder is worked out anew from `endTime`, frame errors do not add up.
 */
#include "game/screen/BonusCooldown.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/time/TimeUtils.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/RadialFill.h"

namespace glyphora {

std::string BonusCooldown::SecondsText(float seconds) {
    const float shown = std::max(seconds, 0.0f);
    // 59.4 still takes the seconds form; 59.5 and above take the minutes form.
    return shown < 59.5f ? TimeUtils::ToSecondsString(shown) : TimeUtils::ToString(shown);
}

void BonusCooldown::StartCooldown(int32_t time, std::function<void()> onComplete) {
    cooldownTime = time;
    onCompleteAction = std::move(onComplete);
    if (RadialFill* fill = image.Get()) {
        fill->SetFillAmount(1.0f);
    }
    if (Label* label = text.Get()) {
        label->text = SecondsText(static_cast<float>(time));
    }
    if (Node* overlay = cooldownObject.Get()) {
        overlay->SetActive(true);
    }
    started = true;
    endTime = GetWorld().GetClock().GameTime() + time;
}

void BonusCooldown::Stop() {
    // Cleared before the action runs, so that a cooldown started by the action keeps its own
    // `started`.
    started = false;
    if (onCompleteAction) {
        // A copy: the action may start a new cooldown, replacing the stored one.
        const std::function<void()> action = onCompleteAction;
        action();
    }
    if (Node* overlay = cooldownObject.Get()) {
        overlay->SetActive(false);
    }
}

void BonusCooldown::Update() {
    if (!started) {
        return;
    }
    const auto remaining = static_cast<float>(endTime - GetWorld().GetClock().GameTime());
    ShowRemaining(remaining);
    if (remaining <= 0.0f) {
        Stop();
    }
}

void BonusCooldown::ShowRemaining(float remaining) {
    if (Label* label = text.Get()) {
        label->text = SecondsText(remaining);
    }
    // A zero cooldown time would divide by zero. With 15 of 60 seconds left the dial is filled to
    // 0.25.
    if (RadialFill* fill = image.Get(); fill != nullptr && cooldownTime > 0) {
        fill->SetFillAmount(remaining * 100.0f / static_cast<float>(cooldownTime) / 100.0f);
    }
}

}  // namespace glyphora

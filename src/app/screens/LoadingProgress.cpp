/*
 * Moves the shown value towards the target at a steady rate each frame and writes it to the bar
 * and the label, either of which may be missing.
 */
#include "app/screens/LoadingProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/node/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"

namespace glyphora {

void LoadingProgress::SetTarget(int32_t progress) {
    target = std::clamp(progress, 0, 100);
}

void LoadingProgress::Update() {
    const auto step = static_cast<float>(GetWorld().GetClock().UnscaledDeltaTime()) * CATCH_UP_SPEED;
    // Only the rise is gradual; a lower target takes effect at once.
    shown = std::min(static_cast<float>(target), shown + step);
    Apply();
}

void LoadingProgress::Apply() {
    if (ProgressBar* progressBar = bar.Get()) {
        progressBar->SetValue(shown / 100.0f);
    }
    if (Label* label = percent.Get()) {
        // Rounded down, so 99.9 still reads 99%.
        label->text = std::to_string(static_cast<int>(std::floor(shown))) + "%";
    }
}

}  // namespace glyphora

#include "ui/main/PulseAnimation.h"

#include <cmath>

#include "engine/node/Node.h"
#include "engine/node/World.h"

namespace glyphora {

void PulseAnimation::Play() {
    if (!playing) {
        playing = true;
        startTime = GetWorld().GetClock().GameTime();
    }
}

void PulseAnimation::Stop() {
    playing = false;
    GetNode().Transform().scale = {1.0f, 1.0f};
}

void PulseAnimation::Update() {
    if (!playing) {
        return;
    }
    constexpr double PI = 3.14159265358979;
    const double phase = (GetWorld().GetClock().GameTime() - startTime) / period;
    const double wave = std::sin(phase * PI);
    const auto factor = static_cast<float>(1.0 + amplitude * wave * wave);
    GetNode().Transform().scale = {factor, factor};
}

void PulseAnimation::OnDisable() {
    // A hidden button keeps its pulse flag for when it shows again, but never a swollen scale.
    GetNode().Transform().scale = {1.0f, 1.0f};
}

}  // namespace glyphora
